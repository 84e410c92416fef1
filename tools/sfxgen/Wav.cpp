/*
 * Converts between float samples and 16-bit PCM WAV bytes, in memory and on disk. Encoding writes
 * a fixed 44-byte header and mono samples, and saving goes through a temporary file that is
 * renamed into place. Decoding walks the chunks until it meets the sample data, and accepts other
 * channel counts. Failures come back as false or an empty optional, with a message if the caller
 * passed somewhere to put it.
 */
#include "tools/sfxgen/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace sfxgen {
namespace {

// Little-endian writer into a buffer sized up front (growing a vector byte by byte trips a
// false -Wstringop-overflow in g++ 12 at -O2).
struct Writer {
  uint8_t* at;
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) *at++ = static_cast<uint8_t>(v >> (8 * i));
  }
  void U16(uint16_t v) {
    *at++ = static_cast<uint8_t>(v);
    *at++ = static_cast<uint8_t>(v >> 8);
  }
  void Tag(const char* tag) {
    std::memcpy(at, tag, 4);
    at += 4;
  }
};

uint32_t GetU32(std::span<const uint8_t> b, size_t at) {
  // The bytes are widened before shifting because a plain byte promotes to int, where a top byte
  // of 128 or more would shift into the sign bit. Callers check that four bytes remain.
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}
uint16_t GetU16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
bool TagIs(std::span<const uint8_t> b, size_t at, const char* tag) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

std::optional<WavData> Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return std::nullopt;
}

}  // namespace

std::vector<uint8_t> EncodeWav(std::span<const float> samples, int sampleRate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out(44 + size_t(dataBytes));
  Writer w{out.data()};
  w.Tag("RIFF");
  // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36: 1000 samples give 2000
  // data bytes and a size of 2036.
  w.U32(36 + dataBytes);
  w.Tag("WAVE");
  w.Tag("fmt ");
  w.U32(16);
  w.U16(1);  // PCM
  w.U16(1);  // mono
  w.U32(static_cast<uint32_t>(sampleRate));
  w.U32(static_cast<uint32_t>(sampleRate) * 2);
  w.U16(2);
  w.U16(16);
  w.Tag("data");
  w.U32(dataBytes);
  for (float s : samples) {
    double v = std::isfinite(s) ? std::clamp(static_cast<double>(s), -1.0, 1.0) : 0.0;
    // Scaling by 32767 keeps full scale symmetric, so -32768 is never written; 0.5 becomes 16383.5
    // and rounds to 16384.
    w.U16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0))));
  }
  return out;
}

bool WriteWav(const std::filesystem::path& path, std::span<const float> samples, int sampleRate,
              std::string* error) {
  const std::vector<uint8_t> bytes = EncodeWav(samples, sampleRate);
  std::filesystem::path temp = path;
  temp += ".tmp";
  {
    // The inner scope closes the stream, flushing its buffer, before the file is renamed.
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) {
      if (error) *error = "cannot write " + temp.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    if (error) *error = "cannot rename " + temp.string() + ": " + ec.message();
    return false;
  }
  return true;
}

std::optional<WavData> DecodeWav(std::span<const uint8_t> b, std::string* error) {
  if (b.size() < 12 || !TagIs(b, 0, "RIFF") || !TagIs(b, 8, "WAVE"))
    return Fail(error, "not a RIFF/WAVE file");
  WavData wav;
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const uint32_t size = GetU32(b, at + 4);
    const size_t body = at + 8;
    // The loop condition guarantees body <= b.size(), so the subtraction cannot wrap, whereas body
    // + size could where size_t is 32 bits.
    if (size > b.size() - body) return Fail(error, "chunk runs past the end of the file");
    if (TagIs(b, at, "fmt ")) {
      if (size < 16) return Fail(error, "format chunk too short");
      if (GetU16(b, body) != 1) return Fail(error, "not PCM");
      wav.channels = GetU16(b, body + 2);
      wav.sampleRate = static_cast<int>(GetU32(b, body + 4));
      wav.bitsPerSample = GetU16(b, body + 14);
      haveFormat = true;
    } else if (TagIs(b, at, "data")) {
      if (!haveFormat) return Fail(error, "data before format");
      if (wav.bitsPerSample != 16) return Fail(error, "not 16-bit");
      if (size % 2 != 0) return Fail(error, "odd data size");
      wav.pcm.resize(size / 2);
      for (size_t i = 0; i < wav.pcm.size(); ++i)
        wav.pcm[i] = static_cast<int16_t>(GetU16(b, body + 2 * i));
      return wav;
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return Fail(error, "no data chunk");
}

std::optional<WavData> ReadWav(const std::filesystem::path& path, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Fail(error, "cannot open " + path.string());
  // The extra parentheses stop this from being parsed as a function declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
  return DecodeWav(bytes, error);
}

std::vector<float> ToFloat(const WavData& wav) {
  std::vector<float> out(wav.pcm.size());
  // Dividing by 32768 maps the lowest value to exactly -1.0; an encoded 1.0 reads back as 32767 /
  // 32768, just under full scale.
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(wav.pcm[i] / 32768.0);
  return out;
}

}  // namespace sfxgen
