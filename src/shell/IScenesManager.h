// The scene manager as the game scene needs it: which level (and, for the editor, which
// stored version) to show, and reopening the game scene. Implemented by the component that
// survives every scene change; while there is none, the game scene shows the level it was
// given when it was built (`mechanova --level N`).
#pragma once

#include <cstdint>

#include "engine/scene/SceneManager.h"

namespace mechanova {

class IScenesManager {
 public:
  virtual ~IScenesManager() = default;
  virtual int GetCurrentLevel() const = 0;
  // −1: no version.
  virtual int64_t GetCurrentLevelVersion() const = 0;
  virtual void LoadLevel(int levelNumber) = 0;
  virtual void LoadLevel(int levelNumber, int64_t version) = 0;

  static IScenesManager* Current() {
    return engine::SceneManager::FindObjectOfType<IScenesManager>(true);
  }
};

}  // namespace mechanova
