/*
 * Turns a named WAV file into a shared clip and later into an SDL_mixer chunk. Load reads the
 * whole file, parses it once for rate, channels and length, and caches the result by name. Chunk
 * hands the same bytes to SDL_mixer on the first call made while output is open, then drops them.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fstream>
#include <iterator>
#include <map>

#include "engine/audio/AudioDevice.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

// Misses are kept as null entries, so a missing name is reported once, not on every play.
using Cache = std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>;

Cache& TheCache() {
  // Never destroyed: chunks must not be freed after SDL_mixer has gone at exit.
  static Cache* cache = new Cache;
  return *cache;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) {
  Cache& cache = TheCache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<AudioClip> clip;
  const std::string relative = "Sounds/" + std::string(name) + ".wav";
  if (auto path = Paths::FindAsset(relative)) {
    std::ifstream in(*path, std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    // The argument 1 makes SDL close rw, on failure too. The decoded buffer is only measured,
    // since the clip keeps the original file bytes for SDL_mixer to convert.
    if (rw && SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &bytes)) {
      const int frameBytes = wav.channels * int(SDL_AUDIO_BITSIZE(wav.format) / 8);
      // 16-bit stereo has 4-byte frames, so 176400 bytes are 44100 samples, one second at 44100
      // Hz. The test keeps a zero frame size out of the division.
      const int64_t samples = frameBytes > 0 ? bytes / frameBytes : 0;
      SDL_FreeWAV(buffer);
      clip.reset(
          new AudioClip(std::string(name), std::move(file), wav.freq, wav.channels, samples));
    } else {
      Log::Warning("Sound clip " + relative + " is not a readable WAV: " + SDL_GetError());
    }
  } else {
    Log::Warning("Sound clip not found: " + relative);
  }
  // Reached on failure too, with a null clip.
  cache.emplace(std::string(name), clip);
  return clip;
}

void AudioClip::ClearCache() {
  TheCache().clear();
}

AudioClip::AudioClip(std::string name, std::vector<uint8_t> file, int frequency, int channels,
                     int64_t samples)
    : _name(std::move(name)),
      _file(std::move(file)),
      _frequency(frequency),
      _channels(channels),
      _samples(samples),
      _length(frequency > 0 ? float(double(samples) / frequency) : 0.0f) {}

AudioClip::~AudioClip() {
  // Freeing a chunk halts the channels still playing it; safe with the output closed too.
  if (_chunk) Mix_FreeChunk(_chunk);
}

Mix_Chunk* AudioClip::Chunk() {
  // Closed output does not set _chunkFailed, so a later call tries again; a clip that was refused
  // is not retried.
  if (_chunk || _chunkFailed || !AudioDevice::IsOpen()) return _chunk;
  SDL_RWops* rw = SDL_RWFromConstMem(_file.data(), static_cast<int>(_file.size()));
  _chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!_chunk) {
    _chunkFailed = true;
    Log::Warning("Sound clip " + _name + " cannot be played: " + Mix_GetError());
    return nullptr;
  }
  // Swapping with an empty vector gives the memory back, which clear() need not do. It must follow
  // the load, because rw reads straight from _file.
  std::vector<uint8_t>().swap(_file);
  return _chunk;
}

}  // namespace engine
