// Holder of the process-wide level progress list and audio settings, created and loaded on
// first use (the settings service must be registered by then).
#pragma once

#include <memory>

#include "engine/scene/ResetRegistry.h"
#include "src/core/AudioSettings.h"
#include "src/level/LevelsInfo.h"

namespace mechanova {

class StorageManager {
 public:
  StorageManager() = delete;

  static LevelsInfo& Levels();
  static AudioSettings& Audio();

  static void LoadSettings();
  static void SaveSettings();
  // Deletes every entry of the plain store and saves it.
  static void ClearAll();

  // Forgets both members, so the next use creates and loads them again (tests).
  static void Reset();
  static inline const bool kResetHook =
      engine::ResetRegistry::Add("StorageManager", [] { Reset(); });

 private:
  struct Members {
    LevelsInfo levels;
    std::unique_ptr<AudioSettings> audio;
  };
  static Members& Instance();
  static std::unique_ptr<Members>& Slot();
};

}  // namespace mechanova
