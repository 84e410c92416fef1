/*
 * Holds level progress and audio settings in one object that Instance builds and loads on first
 * use, and that loading and saving then work on.
 */
#include "src/core/StorageManager.h"

#include "engine/platform/PreferenceStore.h"

namespace mechanova {

AudioSettings::AudioSettings() : _settings(ServiceLocator::Get<ISettingsService>()) {}

std::unique_ptr<StorageManager::Members>& StorageManager::Slot() {
  static std::unique_ptr<Members> members;
  return members;
}

StorageManager::Members& StorageManager::Instance() {
  auto& slot = Slot();
  if (!slot) {
    slot = std::make_unique<Members>();
    slot->audio = std::make_unique<AudioSettings>();
    // The slot and its audio member are filled before this call because LoadSettings calls
    // Instance again; with an empty slot that would recurse without end.
    LoadSettings();
  }
  return *slot;
}

LevelsInfo& StorageManager::Levels() {
  return Instance().levels;
}
AudioSettings& StorageManager::Audio() {
  return *Instance().audio;
}

void StorageManager::LoadSettings() {
  auto& members = Instance();
  members.levels.Load();
  members.audio->Load();
}

void StorageManager::SaveSettings() {
  auto& members = Instance();
  members.levels.Save();
  members.audio->Save();
}

void StorageManager::ClearAll() {
  engine::PlayerPrefs::DeleteAll();
  engine::PlayerPrefs::Save();
}

void StorageManager::Reset() {
  // References obtained earlier from Levels or Audio dangle after this.
  Slot().reset();
}

}  // namespace mechanova
