// A scene component that plays clips. Its own sound (Play/Stop) restarts on each Play; one-shot
// sounds overlap it and each other. What is heard is the source's volume times the effective
// level of its output mixer group. A disabled or inactive source plays nothing and stops what
// it was playing; with playOnAwake it starts its clip each time it becomes enabled.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioMixerGroup;

// Everything a source is made with; AddComponent<AudioSource>(settings) applies it before the
// source wakes, so playOnAwake sees the clip.
struct AudioSourceSettings {
  std::shared_ptr<AudioClip> clip;
  AudioMixerGroup* output = nullptr;  // null: not routed through the mixer
  float volume = 1.0f;                // 0..1
  bool loop = false;
  bool playOnAwake = true;
  bool enabled = true;
};

class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(AudioSourceSettings settings);
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
  // Takes effect at the next Play.
  void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
  float Volume() const { return _volume; }
  // Clamped to 0..1; applies at once to what plays.
  void SetVolume(float volume);
  bool Loop() const { return _loop; }
  // Takes effect at the next Play.
  void SetLoop(bool loop) { _loop = loop; }
  bool PlayOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }
  AudioMixerGroup* OutputAudioMixerGroup() const { return _output; }
  // Applies at once to what plays.
  void SetOutputAudioMixerGroup(AudioMixerGroup* group);

  // Plays the clip from its start (looping if loop is set), cutting this source's previous
  // Play. Nothing happens without a clip or while the source is not active and enabled.
  void Play();
  // Plays `clip` once over whatever is playing, at volume x volumeScale.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
  // Stops the clip and every one-shot of this source.
  void Stop();
  // The clip or a one-shot is still sounding.
  bool IsPlaying() const;

  // volume x the effective level of the output group: how loud the clip is heard, 0..1 as
  // the output cannot amplify.
  float EffectiveVolume() const;
  // The voice of the last Play (for checks of what the device was told).
  const Voice& GetVoice() const { return _voice; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Shot {
    Voice voice;
    float scale;
  };
  void Prune();

  std::shared_ptr<AudioClip> _clip;
  AudioMixerGroup* _output = nullptr;
  float _volume = 1.0f;
  bool _loop = false;
  bool _playOnAwake = true;
  Voice _voice;
  std::vector<Shot> _shots;
  // One-shots keep their clip alive while they play.
  std::vector<std::shared_ptr<AudioClip>> _shotClips;
};

}  // namespace engine
