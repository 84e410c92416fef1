/*
 * Each setter keeps the linear level in the stored audio settings and gives the mixer its decibel
 * value; Start runs the stored levels through the same setters.
 */
#include "src/media/MixerLevels.h"

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Decibels.h"
#include "src/core/StorageManager.h"

namespace mechanova {

float MixerLevels::ToDecibels(float level) {
  // The logarithm of 0 is minus infinity and that of a negative number is not a number, so neither
  // may reach the next line.
  if (std::isnan(level) || level <= 0.0f) return engine::kSilenceDecibels;
  // A level of 1 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB.
  return static_cast<float>(20.0 * std::log10(static_cast<double>(level)));
}

void MixerLevels::Start() {
  if (engine::AudioListener* listener = MasterListener.Get()) listener->SetEnabled(true);
  AudioSettings& audio = StorageManager::Audio();
  SetSoundVolume(audio.SoundVolume());
  SetMusicVolume(audio.MusicVolume());
}

void MixerLevels::SetSoundVolume(float level) {
  StorageManager::Audio().SetSoundVolume(level);
  engine::AudioMixer::Main().SetFloat("SoundVolume", ToDecibels(level));
}

void MixerLevels::SetMusicVolume(float level) {
  StorageManager::Audio().SetMusicVolume(level);
  engine::AudioMixer::Main().SetFloat("MusicVolume", ToDecibels(level));
}

void MixerLevels::Save() {
  StorageManager::Audio().Save();
}

}  // namespace mechanova
