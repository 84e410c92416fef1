/*
 * Ties two sliders to the stored volumes and the mixer. Start subscribes to each slider, loads the
 * stored value into it and sends both volumes to the mixer; after that each slider change is
 * stored and applied at once.
 */
#include "src/shell/OptionsDialog.h"

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "src/core/StorageManager.h"

namespace mechanova {

float OptionsDialog::ToDecibels(float value) {
  // The logarithm has no finite value at 0, so 0, negatives and NaN all give the floor. A value of
  // 1 gives 0 dB and 0.5 about -6 dB.
  if (!(value > 0.0f)) return -80.0f;
  return static_cast<float>(20.0 * std::log10(static_cast<double>(value)));
}

float OptionsDialog::SoundValue() const {
  return StorageManager::Audio().SoundVolume();
}
void OptionsDialog::SetSoundValue(float value) {
  StorageManager::Audio().SetSoundVolume(value);
}
float OptionsDialog::MusicValue() const {
  return StorageManager::Audio().MusicVolume();
}
void OptionsDialog::SetMusicValue(float value) {
  StorageManager::Audio().SetMusicVolume(value);
}

void OptionsDialog::Start() {
  // The slider callbacks hold a handle, so one that fires after the dialog is gone does nothing.
  engine::Handle<OptionsDialog> self(this);
  engine::Slider* sound = _soundSlider.Get();
  engine::Slider* music = _musicSlider.Get();
  if (sound) {
    sound->onValueChanged.Add([self](float v) {
      if (OptionsDialog* d = self.Get()) d->onSoundValueChange(v);
    });
    sound->SetValue(SoundValue());
  }
  if (music) {
    music->onValueChanged.Add([self](float v) {
      if (OptionsDialog* d = self.Get()) d->onMusicValueChange(v);
    });
    music->SetValue(MusicValue());
  }
  // A stored value equal to the slider's start tells no handler; the mixer gets it anyway.
  Apply(_soundGroup, SoundValue());
  Apply(_musicGroup, MusicValue());
}

void OptionsDialog::Apply(engine::AudioMixerGroup* group, float value) {
  if (!group) return;
  // The mixer parameter must be named after its group: a group "Music" sets "MusicVolume".
  group->GetAudioMixer().SetFloat(group->Name() + "Volume", ToDecibels(value));
}

void OptionsDialog::onSoundValueChange(float value) {
  SetSoundValue(value);
  Apply(_soundGroup, value);
}

void OptionsDialog::onMusicValueChange(float value) {
  SetMusicValue(value);
  Apply(_musicGroup, value);
}

}  // namespace mechanova
