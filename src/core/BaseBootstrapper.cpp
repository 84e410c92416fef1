/*
 * Runs the derived set-up first; if that throws, the object is not kept.
 */
#include "src/core/BaseBootstrapper.h"

#include "engine/scene/GameObject.h"

namespace mechanova {

void BaseBootstrapper::Awake() {
  Initialize();
  engine::DontDestroyOnLoad(&GetGameObject());
}

}  // namespace mechanova
