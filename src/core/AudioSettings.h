// The two mixer volumes, read and written straight through the settings service.
#pragma once

#include "src/core/SettingsService.h"

namespace mechanova {

class AudioSettings {
 public:
  static constexpr const char* SoundVolumeKey = "SoundVolume";
  static constexpr const char* MusicVolumeKey = "MusicVolume";
  static constexpr float DefaultVolume = 0.5f;

  // Takes the settings service from the registry.
  AudioSettings();

  // 0..1.
  float SoundVolume() const { return _settings->Get<float>(SoundVolumeKey, DefaultVolume); }
  void SetSoundVolume(float value) { _settings->Set<float>(SoundVolumeKey, value); }
  float MusicVolume() const { return _settings->Get<float>(MusicVolumeKey, DefaultVolume); }
  void SetMusicVolume(float value) { _settings->Set<float>(MusicVolumeKey, value); }

  // Nothing to do: every get and set goes to the settings service.
  void Load() {}
  void Save() {}

 private:
  ISettingsService* _settings;
};

}  // namespace mechanova
