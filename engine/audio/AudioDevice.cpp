/*
 * Plays clips on SDL_mixer channels and hands back a Voice for each request. Play opens the output
 * if needed, gets the clip's chunk, picks a channel and records the voice's id there. Later calls
 * reach a channel only while its record still holds that id, so an old Voice cannot disturb a
 * sound that has since taken the channel. The record also keeps the sound's own volume and group,
 * from which RefreshVolumes works out the level again.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runner.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;

// Entry i describes mixer channel i, so the vector must be resized together with
// Mix_AllocateChannels.
struct Channel {
  uint64_t id = 0;  // the voice last started here
  float volume = 1.0f;
  AudioMixerGroup* group = nullptr;
};

struct DeviceState {
  bool open = false;
  // Holds until Close, so a failed opening is not tried and logged again at every sound.
  bool failed = false;
  bool reportedFull = false;
  uint64_t nextId = 0;
  std::vector<Channel> channels;
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

int ToMixVolume(double level) {
  return static_cast<int>(std::lround(std::clamp(level, 0.0, 1.0) * MIX_MAX_VOLUME));
}

// A volume of 0.5 in a group at -20 dB (level 0.1) with listeners on gives 0.05, which ToMixVolume
// turns into 6 of 128. The result may exceed 1; the clamp is in ToMixVolume.
double Heard(float volume, const AudioMixerGroup* group) {
  return double(volume) * (group ? group->EffectiveLevel() : 1.0) * AudioListener::Level();
}

// A sound that ended by itself still owns its channel until another takes it, which is why
// IsPlaying asks Mix_Playing as well.
bool Owns(const Voice& voice) {
  const DeviceState& s = State();
  return s.open && voice.id != 0 && voice.channel >= 0 && voice.channel < int(s.channels.size()) &&
         s.channels[size_t(voice.channel)].id == voice.id;
}

void Fail(const std::string& why) {
  DeviceState& s = State();
  s.failed = true;
  Log::Warning("Sound is off: " + why);
}

// Returns the lowest idle channel. When all are busy the count doubles, 32 to 64 up to 256, and
// the old count is returned because it is the index of the first new channel. At 256 busy channels
// it returns -1.
int FreeChannel() {
  DeviceState& s = State();
  const int count = int(s.channels.size());
  for (int i = 0; i < count; ++i)
    if (!Mix_Playing(i)) return i;
  if (count >= kMostChannels) return -1;
  const int grown = std::min(count * 2, kMostChannels);
  Mix_AllocateChannels(grown);
  s.channels.resize(size_t(grown));
  return count;
}

}  // namespace

bool AudioDevice::EnsureOpen() {
  DeviceState& s = State();
  if (s.open) {
    if (SDL_WasInit(SDL_INIT_AUDIO)) return true;
    // Somebody shut SDL's audio down under us: start again from scratch.
    Mix_CloseAudio();
    s.open = false;
    s.channels.clear();
  }
  if (s.failed) return false;

  const Runner* runner = Runner::Current();
  const bool headless = runner && runner->Options().headless;
  if (headless) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
  // The driver hint is needed only during initialisation; resetting it keeps a later opening
  // without headless from inheriting the dummy driver.
  if (headless) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (initialised != 0) {
    Fail(SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Fail(Mix_GetError());
    // SDL counts subsystem initialisations, so the successful one above has to be undone here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kFirstChannels);
  s.channels.assign(kFirstChannels, Channel{});
  s.open = true;
  s.reportedFull = false;
  return true;
}

bool AudioDevice::IsOpen() {
  return State().open;
}

void AudioDevice::Close() {
  DeviceState& s = State();
  if (s.open) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  s.open = false;
  s.failed = false;
  // nextId is deliberately not reset with the rest: ids stay unique across a reopening, so a Voice
  // from before Close cannot match a new channel record.
  s.channels.clear();
}

Voice AudioDevice::Play(AudioClip& clip, bool loop, float volume, AudioMixerGroup* group) {
  DeviceState& s = State();
  Voice voice;
  // The id is assigned before anything can fail. Each early return then leaves channel at -1 with
  // a nonzero id, which IsPlaying treats as a silent sound lasting the clip's length.
  voice.id = ++s.nextId;
  voice.started = Time::UnscaledTime();
  voice.length = clip.Length();
  voice.loop = loop;
  if (!EnsureOpen()) return voice;
  Mix_Chunk* chunk = clip.Chunk();
  if (!chunk) return voice;
  const int channel = FreeChannel();
  if (channel < 0) {
    if (!s.reportedFull) Log::Warning("Too many sounds at once; some are not heard");
    s.reportedFull = true;
    return voice;
  }
  // Set before the sound starts, because the channel still has the volume of its previous sound.
  Mix_Volume(channel, ToMixVolume(Heard(volume, group)));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return voice;
  s.channels[size_t(channel)] = Channel{voice.id, volume, group};
  voice.channel = channel;
  return voice;
}

bool AudioDevice::IsPlaying(const Voice& voice) {
  if (voice.id == 0) return false;
  if (voice.channel < 0) {
    // Silent: it plays for as long as it would have been heard.
    return voice.loop || Time::UnscaledTime() - voice.started < voice.length;
  }
  return Owns(voice) && Mix_Playing(voice.channel);
}

void AudioDevice::Stop(const Voice& voice) {
  if (!Owns(voice)) return;
  Mix_HaltChannel(voice.channel);
  // Disowns the channel, so this voice no longer controls it and RefreshVolumes skips it.
  State().channels[size_t(voice.channel)].id = 0;
}

void AudioDevice::SetVolume(const Voice& voice, float volume, AudioMixerGroup* group) {
  if (!Owns(voice)) return;
  Channel& c = State().channels[size_t(voice.channel)];
  c.volume = volume;
  c.group = group;
  Mix_Volume(voice.channel, ToMixVolume(Heard(volume, group)));
}

void AudioDevice::StopAll() {
  DeviceState& s = State();
  if (!s.open) return;
  Mix_HaltChannel(-1);
  for (Channel& c : s.channels) c.id = 0;
}

void AudioDevice::RefreshVolumes() {
  DeviceState& s = State();
  if (!s.open) return;
  for (size_t i = 0; i < s.channels.size(); ++i) {
    const Channel& c = s.channels[i];
    // May also touch a channel whose sound has ended; Play sets the volume afresh before reusing
    // it.
    if (c.id != 0) Mix_Volume(int(i), ToMixVolume(Heard(c.volume, c.group)));
  }
}

int AudioDevice::ChannelVolume(const Voice& voice) {
  // Passing -1 makes Mix_Volume report the volume without changing it.
  return Owns(voice) ? Mix_Volume(voice.channel, -1) : -1;
}

int AudioDevice::ChannelCount() {
  return int(State().channels.size());
}

int AudioDevice::PlayingCount() {
  return IsOpen() ? Mix_Playing(-1) : 0;
}

}  // namespace engine
