#include "content/Content.h"

#include "content/connections/Connections.h"
#include "content/economy/Adverts.h"
#include "content/materials/Materials.h"
#include "content/scenes/Scenes.h"

namespace mechanova {

void RegisterContent() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterMaterials();
  RegisterConnections();
  InstallAdverts();
  RegisterScenes();
}

}  // namespace mechanova
