// The process-wide player of sound effects by name. The level controller plays and cuts its
// effects through this contract; while no player exists, nothing is played.
#pragma once

#include <string_view>

#include "engine/scene/SceneManager.h"

namespace mechanova {

class IAudioManager {
 public:
  virtual ~IAudioManager() = default;
  // Plays the clip of that name once, over whatever plays already; letter case is ignored.
  virtual void PlaySound(std::string_view soundName) = 0;
  // Cuts every effect the player is playing.
  virtual void Stop() = 0;

  // The live player (a component in any loaded scene), or null.
  static IAudioManager* Current() {
    return engine::SceneManager::FindObjectOfType<IAudioManager>(true);
  }
};

}  // namespace mechanova
