// Start-up: the component in the first scene that creates the game's services once per
// process, then survives every scene change as the host of their long-running routines.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ResetRegistry.h"

namespace mechanova {

class BaseBootstrapper : public engine::Component {
 public:
  static inline bool IsInitialized = false;
  static inline const bool kResetHook =
      engine::ResetRegistry::Add("BaseBootstrapper", [] { IsInitialized = false; });

 protected:
  virtual void Initialize() = 0;
  void Awake() override;
};

}  // namespace mechanova
