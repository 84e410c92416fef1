// Sound output over SDL_mixer: opened on first use, one mixer channel per sound playing,
// channels added as more sounds overlap. Headless runs use SDL's dummy driver, so the same
// code runs without sound hardware. If no output can be opened at all, that is logged once
// and the game runs silently: sounds still "play" for their length, nothing is heard.
// Main thread only.
#pragma once

#include <cstdint>

namespace engine {

class AudioClip;
class AudioMixerGroup;

// One sound started on the device, kept by whoever started it to ask about it or stop it.
struct Voice {
  int channel = -1;  // -1: playing silently (no output, or no channel free)
  uint64_t id = 0;   // 0: nothing was started
  double started = 0;
  float length = 0;
  bool loop = false;
};

class AudioDevice {
 public:
  // Opens the output if it is not open; false when running silently.
  static bool EnsureOpen();
  static bool IsOpen();
  // Stops every sound and closes the output; the next use opens it again (and, after a
  // failure, tries again).
  static void Close();

  // volume 0..1 is the sound's own; the device multiplies in the group's effective level (and
  // the listeners' level) and keeps following the mixer while the sound plays. A null group
  // plays at the sound's volume.
  static Voice Play(AudioClip& clip, bool loop, float volume, AudioMixerGroup* group);
  static bool IsPlaying(const Voice& voice);
  static void Stop(const Voice& voice);
  static void SetVolume(const Voice& voice, float volume, AudioMixerGroup* group);
  static void StopAll();
  // Re-applies every level to what plays (when a mixer parameter moves or a listener turns).
  static void RefreshVolumes();

  // What the output was given for this voice, 0..128 (SDL_mixer's scale); -1 if it has no
  // channel.
  static int ChannelVolume(const Voice& voice);
  static int ChannelCount();
  static int PlayingCount();
};

}  // namespace engine
