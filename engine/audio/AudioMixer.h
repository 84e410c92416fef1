// The game's audio mixer: a tree of groups under "Master" ("Sound" for effects, "Music"),
// each with a volume in decibels exposed as the parameter "<group name>Volume"
// ("MasterVolume", "SoundVolume", "MusicVolume"). A source routed to a group plays at its own
// volume times the linear level of the group and of every group above it.
// There is one mixer per process; its groups live as long as the process, so sources may
// keep plain pointers to them.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
 public:
  const std::string& Name() const { return _name; }
  AudioMixerGroup* Parent() const { return _parent; }
  AudioMixer& GetAudioMixer() const { return *_mixer; }
  // The exposed parameter that sets this group's volume: its name followed by "Volume".
  const std::string& VolumeParameter() const { return _parameter; }
  // As last set, in decibels (0 by default).
  float VolumeDecibels() const { return _decibels; }
  // This group's own linear level: 0 at or below the mixer's floor of -80 dB.
  double Level() const;
  // The product of the levels of this group and all groups above it.
  double EffectiveLevel() const;

 private:
  friend class AudioMixer;
  AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent);

  AudioMixer* _mixer;
  std::string _name;
  std::string _parameter;
  AudioMixerGroup* _parent;
  float _decibels = 0.0f;
};

class AudioMixer {
 public:
  static constexpr std::string_view kMaster = "Master";
  static constexpr std::string_view kSound = "Sound";
  static constexpr std::string_view kMusic = "Music";

  static AudioMixer& Main();

  AudioMixerGroup& Master() const { return *_groups[0]; }
  AudioMixerGroup& Sound() const { return *_groups[1]; }
  AudioMixerGroup& Music() const { return *_groups[2]; }
  AudioMixerGroup* FindGroup(std::string_view name) const;
  // A further group (under Master unless a parent is given); the existing one if the name
  // is taken.
  AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
  const std::vector<std::unique_ptr<AudioMixerGroup>>& Groups() const { return _groups; }

  // Exposed parameters, in decibels. Setting applies at once to everything playing. An unknown
  // name or a value that is not finite changes nothing, returns false and is logged once per
  // name.
  bool SetFloat(std::string_view parameter, float decibels);
  bool GetFloat(std::string_view parameter, float& decibels) const;
  // Back to 0 dB.
  bool ClearFloat(std::string_view parameter);
  // Every group back to 0 dB (a fresh start, tests).
  void ResetParameters();

 private:
  AudioMixer();
  AudioMixerGroup* GroupOfParameter(std::string_view parameter) const;
  void Changed();

  std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
  std::set<std::string, std::less<>> _reported;
};

}  // namespace engine
