/*
 * Runs the register function of each content area in a fixed order, once per process.
 */
#include "content/Content.h"

#include "content/connections/Connections.h"
#include "content/dialogs/MissionDialogs.h"
#include "content/dialogs/ShellDialogs.h"
#include "content/economy/Adverts.h"
#include "content/economy/EconomyDialogs.h"
#include "content/materials/Materials.h"
#include "content/menu/LevelButton.h"
#include "content/parts/PartCatalogue.h"
#include "content/scenes/Scenes.h"

namespace mechanova {

void RegisterContent() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a repeated call, even one made from inside a register function,
  // returns at once.
  done = true;
  RegisterMaterials();
  RegisterConnections();
  InstallAdverts();
  RegisterParts();
  RegisterEconomyDialogs();
  RegisterScenes();
  RegisterShellDialogs();
  RegisterMissionDialogs();
  RegisterLevelButton();
}

}  // namespace mechanova
