#pragma once

namespace mechanova {

// The store, out-of-energy and out-of-time dialog templates ("Dialogs/<Class>").
void RegisterEconomyDialogs();

}  // namespace mechanova
