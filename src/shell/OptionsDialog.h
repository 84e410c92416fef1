// The options window: sound-effect and music volumes on two sliders (stored, and sent to the
// mixer in decibels as they move), and the language picker.
#pragma once

#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"
#include "src/shell/BaseDialog.h"

namespace engine {
class AudioMixerGroup;
}

namespace mechanova {

class OptionsDialog : public BaseDialog {
 public:
  engine::Handle<engine::Slider> _soundSlider;
  engine::Handle<engine::Slider> _musicSlider;
  // The mixer groups of effects and Music (process-wide, so plain pointers).
  engine::AudioMixerGroup* _soundGroup = nullptr;
  engine::AudioMixerGroup* _musicGroup = nullptr;

  float SoundValue() const;
  void SetSoundValue(float value);
  float MusicValue() const;
  void SetMusicValue(float value);

  void onSoundValueChange(float value);
  void onMusicValueChange(float value);

  // -80 for 0, otherwise 20 log10(value).
  static float ToDecibels(float value);

 protected:
  void Start() override;

 private:
  static void Apply(engine::AudioMixerGroup* group, float value);
};

}  // namespace mechanova
