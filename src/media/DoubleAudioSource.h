// The two music loops, one for building and one for running the machine, cross-faded when
// the mode changes. The fades run on real time; a new cross-fade cancels the running ones and
// starts from the volumes reached.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

namespace mechanova {

class DoubleAudioSource : public engine::Component {
 public:
  static constexpr float kMaxVolume = 1.0f;
  static constexpr float kFadingTime = 2.0f;

  engine::Handle<engine::AudioSource> _source0;  // construction mode
  engine::Handle<engine::AudioSource> _source1;  // run mode

  void PlayModeMusic() { CrossFade(true, kMaxVolume, kFadingTime); }
  void PlayConstructingModeMusic() { CrossFade(false, kMaxVolume, kFadingTime); }
  void CrossFade(bool isPlayMode, float maxVolume, float fadingTime);

 private:
  static engine::Tween Fade(engine::AudioSource& source, engine::Tween& running, float to,
                            float seconds);

  engine::Tween _fade0;
  engine::Tween _fade1;
};

}  // namespace mechanova
