// The templates of the shell's dialogs ("Dialogs/<Class>") and of the loading screen.
#pragma once

namespace mechanova {

void RegisterShellDialogs();

}  // namespace mechanova
