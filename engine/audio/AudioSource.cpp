/*
 * Drives AudioDevice with one voice for the source's own clip and a list of voices for one-shots.
 * Play replaces the first, PlayOneShot adds to the list, and volume or group changes are sent to
 * them all. Disabling, destroying and destructing all end in Stop.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace engine {

AudioSource::AudioSource(AudioSourceSettings settings)
    : _clip(std::move(settings.clip)),
      _output(settings.output),
      _volume(std::clamp(settings.volume, 0.0f, 1.0f)),
      _loop(settings.loop),
      _playOnAwake(settings.playOnAwake) {
  SetEnabled(settings.enabled);
}

AudioSource::~AudioSource() {
  Stop();
}

void AudioSource::SetVolume(float volume) {
  // NaN would pass through clamp unchanged, since its comparisons are false.
  _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  AudioDevice::SetVolume(_voice, _volume, _output);
  for (const Shot& shot : _shots) AudioDevice::SetVolume(shot.voice, _volume * shot.scale, _output);
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group) {
  _output = group;
  // Sending the unchanged volume again is what carries the new group to every voice.
  SetVolume(_volume);
}

void AudioSource::Play() {
  AudioDevice::Stop(_voice);
  _voice = {};
  // Tested after the stop, so calling Play without a clip still cuts the previous sound.
  if (!_clip || !IsActiveAndEnabled()) return;
  _voice = AudioDevice::Play(*_clip, _loop, _volume, _output);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip || !IsActiveAndEnabled()) return;
  Prune();
  // There is no upper limit here: a scale of 1.5 on a source at 0.5 plays at 0.75, and the device
  // clamps the final level.
  const float scale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
  _shots.push_back({AudioDevice::Play(*clip, false, _volume * scale, _output), scale});
  // _shots and _shotClips share indexes, so they must grow and shrink together.
  _shotClips.push_back(clip);
}

void AudioSource::Stop() {
  AudioDevice::Stop(_voice);
  _voice = {};
  for (const Shot& shot : _shots) AudioDevice::Stop(shot.voice);
  _shots.clear();
  // Released after the voices are stopped, as dropping the last reference to a clip frees its
  // chunk.
  _shotClips.clear();
}

bool AudioSource::IsPlaying() const {
  if (AudioDevice::IsPlaying(_voice)) return true;
  return std::any_of(_shots.begin(), _shots.end(),
                     [](const Shot& shot) { return AudioDevice::IsPlaying(shot.voice); });
}

// Leaves out the listeners' level, so it can be above 0 while nothing is heard.
float AudioSource::EffectiveVolume() const {
  const double level = _output ? _output->EffectiveLevel() : 1.0;
  return static_cast<float>(std::clamp(double(_volume) * level, 0.0, 1.0));
}

void AudioSource::Prune() {
  // Runs backwards so that an erase does not shift entries still to be checked.
  for (size_t i = _shots.size(); i-- > 0;) {
    if (!AudioDevice::IsPlaying(_shots[i].voice)) {
      _shots.erase(_shots.begin() + long(i));
      _shotClips.erase(_shotClips.begin() + long(i));
    }
  }
}

void AudioSource::OnEnable() {
  if (_playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

}  // namespace engine
