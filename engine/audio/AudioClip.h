// A sound by name: "Sounds/<name>.wav" in the asset folders (the build generates them).
// Clips are read once and shared; the samples are handed to SDL_mixer, converted to the
// output's format, the first time a clip plays with sound output open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip {
 public:
  // The clip of that name, or null when there is no such file or it is not a readable WAV;
  // each missing or broken name is logged once.
  static std::shared_ptr<AudioClip> Load(std::string_view name);
  // Forgets loaded clips and reported misses (tests; after the asset folders change). Clips
  // still held elsewhere stay valid.
  static void ClearCache();

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return _name; }
  float Length() const { return _length; }  // seconds
  int Frequency() const { return _frequency; }
  int Channels() const { return _channels; }
  int64_t Samples() const { return _samples; }  // per channel

  // The samples in the output's format, for the audio device; null while sound output is
  // closed or if SDL_mixer refused them (logged once).
  Mix_Chunk* Chunk();

 private:
  AudioClip(std::string name, std::vector<uint8_t> file, int frequency, int channels,
            int64_t samples);

  std::string _name;
  std::vector<uint8_t> _file;  // kept until the chunk is made
  Mix_Chunk* _chunk = nullptr;
  bool _chunkFailed = false;
  int _frequency;
  int _channels;
  int64_t _samples;
  float _length;
};

}  // namespace engine
