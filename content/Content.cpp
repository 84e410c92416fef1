#include "content/Content.h"

#include "content/scenes/Scenes.h"

namespace mechanova {

void RegisterContent() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterScenes();
}

}  // namespace mechanova
