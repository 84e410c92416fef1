// Applies the stored effect and music volumes to the mixer in decibels, and stores new ones.
#pragma once

#include "engine/audio/AudioListener.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace mechanova {

class MixerLevels : public engine::Component {
 public:
  // Switched off in the scene so that nothing is heard before the volumes are set.
  engine::Handle<engine::AudioListener> MasterListener;

  // Linear levels, 0 to 1.
  void SetSoundVolume(float level);
  void SetMusicVolume(float level);
  void Save();

  // -144 for 0 (or not a number), otherwise 20 log10(level).
  static float ToDecibels(float level);

 protected:
  void Start() override;
};

}  // namespace mechanova
