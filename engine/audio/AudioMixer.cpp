/*
 * Keeps the tree of volume groups and finds them by name or parameter. Setting a parameter stores
 * decibels on one group, then Changed makes AudioDevice recompute its channels through
 * EffectiveLevel, which walks up the parents. Groups are added but not removed, as the device and
 * sources hold plain pointers to them.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Decibels.h"
#include "engine/platform/Log.h"
#include "engine/scene/ResetRegistry.h"

namespace engine {
namespace {
const bool kResetHook =
    ResetRegistry::Add("AudioMixer", [] { AudioMixer::Main().ResetParameters(); });
}  // namespace

// _parameter is built from the member _name, so _name must stay declared before it; the argument
// has already been moved from.
AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
    : _mixer(&mixer), _name(std::move(name)), _parameter(_name + "Volume"), _parent(parent) {}

double AudioMixerGroup::Level() const {
  // -80 dB would still convert to 0.0001; the floor makes it exactly 0.
  if (_decibels <= kMixerFloorDecibels) return 0.0;
  return DecibelsToLinear(_decibels);
}

double AudioMixerGroup::EffectiveLevel() const {
  double level = 1.0;
  // Music at -6 dB (about 0.5) under Master at -20 dB (0.1) gives about 0.05. One silent group
  // silences everything below it.
  for (const AudioMixerGroup* g = this; g; g = g->_parent) level *= g->Level();
  return level;
}

AudioMixer& AudioMixer::Main() {
  static AudioMixer mixer;
  return mixer;
}

AudioMixer::AudioMixer() {
  // Master(), Sound() and Music() read indexes 0, 1 and 2, so this order is fixed. Master must
  // also exist before AddGroup, which uses it as the default parent.
  _groups.push_back(
      std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, std::string(kMaster), nullptr)));
  AddGroup(std::string(kSound));
  AddGroup(std::string(kMusic));
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
  for (const auto& g : _groups)
    if (g->Name() == name) return g.get();
  return nullptr;
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
  // For a name already taken, the parent argument is ignored and the group stays where it is.
  if (AudioMixerGroup* existing = FindGroup(name)) return *existing;
  // A parent belonging to another mixer is replaced by Master.
  if (!parent || &parent->GetAudioMixer() != this) parent = &Master();
  _groups.push_back(
      std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, std::move(name), parent)));
  return *_groups.back();
}

AudioMixerGroup* AudioMixer::GroupOfParameter(std::string_view parameter) const {
  for (const auto& g : _groups)
    if (g->VolumeParameter() == parameter) return g.get();
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  AudioMixerGroup* group = GroupOfParameter(parameter);
  if (!group || !std::isfinite(decibels)) {
    // emplace reports true only on the first insertion. Both kinds of error share the set, so a
    // name logged for one is not logged for the other.
    if (_reported.emplace(parameter).second) {
      Log::Warning(group ? "Mixer parameter " + std::string(parameter) + " given a non-number"
                         : "No mixer parameter " + std::string(parameter));
    }
    return false;
  }
  group->_decibels = decibels;
  Changed();
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
  const AudioMixerGroup* group = GroupOfParameter(parameter);
  if (!group) return false;
  decibels = group->_decibels;
  return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
  return SetFloat(parameter, 0.0f);
}

void AudioMixer::ResetParameters() {
  for (auto& g : _groups) g->_decibels = 0.0f;
  Changed();
}

void AudioMixer::Changed() {
  AudioDevice::RefreshVolumes();
}

}  // namespace engine
