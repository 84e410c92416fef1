#pragma once

namespace mechanova {

// Installs the game's advert network client with the game's own adverts.
void InstallAdverts();

}  // namespace mechanova
