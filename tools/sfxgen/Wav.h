// 16-bit PCM mono WAV files: the only format the generator writes and the game loads.
// Decoding is strict about what we write and tolerant of extra chunks (LIST, fact), so the
// checks can also read files touched by other tools.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sfxgen {

struct WavData {
  int sampleRate = 0;
  int channels = 0;
  int bitsPerSample = 0;
  std::vector<int16_t> pcm;  // interleaved when channels > 1
};

// Samples in [-1, 1]; values outside are clamped, non-finite values become 0.
std::vector<uint8_t> EncodeWav(std::span<const float> samples, int sampleRate);
// Writes through a temporary file and a rename, so an interrupted build never leaves half a
// clip that a later build would take as up to date.
bool WriteWav(const std::filesystem::path& path, std::span<const float> samples, int sampleRate,
              std::string* error);

std::optional<WavData> DecodeWav(std::span<const uint8_t> bytes, std::string* error);
std::optional<WavData> ReadWav(const std::filesystem::path& path, std::string* error);

// PCM back to floats in [-1, 1).
std::vector<float> ToFloat(const WavData& wav);

}  // namespace sfxgen
