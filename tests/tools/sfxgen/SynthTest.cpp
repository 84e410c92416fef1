// The synthesiser's pieces whose faults would not show in any single clip: the WAV codec,
// the pattern notation, loop building and the mastering safeguards.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "tools/sfxgen/Analysis.h"
#include "tools/sfxgen/Dsp.h"
#include "tools/sfxgen/Music.h"
#include "tools/sfxgen/Recipes.h"
#include "tools/sfxgen/Wav.h"

namespace {

using namespace sfxgen;

// Full scale is 32767 with rounding: 0.5 * 32767 = 16383.5 becomes 16384. Clamping is symmetric,
// so -7.0 gives -32767 and not -32768, and NaN must come out as silence.
TEST(Wav, RoundTripsAndClampsOutOfRangeSamples) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<float> in = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, -7.0f, nan};
  const std::vector<uint8_t> bytes = EncodeWav(in, 22050);
  ASSERT_EQ(bytes.size(), 44u + 2 * in.size());
  std::string error;
  auto wav = DecodeWav(bytes, &error);
  ASSERT_TRUE(wav) << error;
  EXPECT_EQ(wav->sampleRate, 22050);
  EXPECT_EQ(wav->channels, 1);
  EXPECT_EQ(wav->bitsPerSample, 16);
  const std::vector<int16_t> expected = {0, 16384, -16384, 32767, -32767, 32767, -32767, 0};
  EXPECT_EQ(wav->pcm, expected);
}

TEST(Wav, SkipsUnknownChunksBeforeTheData) {
  std::vector<uint8_t> bytes = EncodeWav(std::vector<float>{0.25f, -0.25f}, 44100);
  // Insert a 3-byte LIST chunk (padded to 4) after the format chunk.
  const std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  // Offset 36 is where the 12-byte RIFF header and the 24-byte format chunk end. The chunk's size
  // says 3, so a decoder that did not skip the pad byte would look for the data header one byte
  // too early.
  bytes.insert(bytes.begin() + 36, list.begin(), list.end());
  auto wav = DecodeWav(bytes, nullptr);
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->pcm, (std::vector<int16_t>{8192, -8192}));
}

TEST(Wav, RejectsDamagedFiles) {
  const std::vector<uint8_t> good = EncodeWav(std::vector<float>{0.1f, 0.2f}, 44100);
  std::vector<uint8_t> truncated(good.begin(), good.end() - 2);
  std::vector<uint8_t> notWave = good;
  notWave[8] = 'X';
  std::vector<uint8_t> eightBit = good;
  eightBit[34] = 8;
  std::vector<uint8_t> compressed = good;
  // Byte 20 starts the format tag, where 1 is PCM. Tag 3 is IEEE float, so despite its name this
  // case stands for uncompressed samples of another type.
  compressed[20] = 3;
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"empty", {}},       {"truncated", truncated}, {"not WAVE", notWave},
      {"8-bit", eightBit}, {"not PCM", compressed},
  };
  for (const auto& [what, bytes] : cases) {
    std::string error;
    EXPECT_FALSE(DecodeWav(bytes, &error)) << what;
    EXPECT_FALSE(error.empty()) << what;
  }
}

TEST(Notation, NoteNames) {
  // The number is 12 * (octave + 1) plus the offset from C: Bb3 is 12 * 4 + 11 - 1 = 58. The bad
  // names cover a letter past G, a missing octave with and without an accidental, a two-digit
  // octave and a lower-case letter.
  const std::pair<const char*, int> cases[] = {
      {"A4", 69}, {"C4", 60}, {"F#5", 78}, {"Bb3", 58}, {"C0", 12},
      {"H4", -1}, {"C", -1},  {"C#", -1},  {"C10", -1}, {"c4", -1},
  };
  for (const auto& [name, midi] : cases) EXPECT_EQ(NoteNumber(name), midi) << name;
  EXPECT_NEAR(MidiToHz(69), 440.0, 1e-9);
  EXPECT_NEAR(MidiToHz(57), 220.0, 1e-9);
}

TEST(Notation, PatternsHoldRestAndRejectTypos) {
  // Each token takes one step, and a length counts the note's own step, so C4 and its two holds
  // last 3.
  const auto notes = ParsePattern("C4 - - . E4 - . - G4");
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[0].step, 0);
  EXPECT_EQ(notes[0].length, 3);
  EXPECT_EQ(notes[0].midi, 60);
  EXPECT_EQ(notes[1].step, 4);
  EXPECT_EQ(notes[1].length, 2);  // the "-" after a rest holds nothing
  EXPECT_EQ(notes[2].step, 8);
  EXPECT_THROW(ParsePattern("C4 x E4"), std::invalid_argument);
}

TEST(Notation, ChordTones) {
  // Tones are pitch classes in chord order, root first, wrapped at 12: Am is 9, 12, 16 and so 9,
  // 0, 4.
  EXPECT_EQ(ChordTones("C"), (std::vector<int>{0, 4, 7}));
  EXPECT_EQ(ChordTones("Am"), (std::vector<int>{9, 0, 4}));
  EXPECT_EQ(ChordTones("D7"), (std::vector<int>{2, 6, 9, 0}));
  EXPECT_EQ(ChordTones("F#m"), (std::vector<int>{6, 9, 1}));
  for (const char* bad : {"", "Xm", "Cadd9"}) EXPECT_THROW(ChordTones(bad), std::invalid_argument);
}

// A loop checked by the seam measure: a sine with whole cycles in the period passes, one cut
// half a cycle early fails. This is what the checks of the generated loops rely on.
TEST(Loops, SeamMeasureTellsAWholePeriodFromACutOne) {
  auto sine = [](double cycles) {
    std::vector<float> s(44100);
    for (size_t i = 0; i < s.size(); ++i)
      s[i] = static_cast<float>(0.5 * std::sin(kTwoPi * cycles * double(i) / s.size()));
    return s;
  };
  const ClipStats whole = Analyse(sine(220.0), 44100);
  // Half a cycle off, the level is still near zero at the wrap but the slope reverses, so
  // comparing levels would miss it. The seam bends by about 2 * 0.0157 = 0.031, against at most
  // about 0.0005 inside the clip.
  const ClipStats cut = Analyse(sine(220.5), 44100);
  EXPECT_LE(whole.seamBend, whole.typicalBend);
  EXPECT_GT(cut.seamBend, 10 * cut.typicalBend);
}

TEST(Loops, FilteringTwiceRoundLeavesNoSeam) {
  Rng rng(7);
  std::vector<float> noise(22050);
  for (float& x : noise) x = static_cast<float>(rng.Bipolar());
  auto lowpass = [](std::vector<float> s, bool loop) {
    Svf lp;
    lp.Set(150.0, 0.7, kSampleRate);
    // The filter is captured by reference, so ProcessLoop's second pass starts from the state the
    // first one left. ProcessOnce starts from a filter at rest, which does not fit the level at
    // the clip's end.
    auto f = [&](double x) { return lp.Low(x); };
    loop ? ProcessLoop(s, f) : ProcessOnce(s, f);
    return Analyse(s, kSampleRate);
  };
  const ClipStats looped = lowpass(noise, true);
  const ClipStats once = lowpass(noise, false);
  EXPECT_LE(looped.seamBend, looped.typicalBend);
  EXPECT_GT(once.seamBend, once.typicalBend);
}

TEST(Loops, FoldTailWrapsWhatRunsPastTheEnd) {
  std::vector<float> s(14, 0.0f);
  s[3] = 1.0f;
  s[12] = 0.5f;
  FoldTail(s, 10);
  ASSERT_EQ(s.size(), 10u);
  EXPECT_EQ(s[2], 0.5f);
  EXPECT_EQ(s[3], 1.0f);
}

// Mastering keeps a badly levelled recipe safe and refuses a broken one.
Signal TooLoud(Rng&) {
  Signal s(0.5);
  // A square wave of amplitude 3 that flips every 50 samples. It is -3 at both the first and the
  // last sample, so a fade at the edges cannot go unnoticed.
  for (size_t i = 0; i < s.samples.size(); ++i) s.samples[i] = (i / 50) % 2 ? 3.0f : -3.0f;
  return s;
}
Signal Broken(Rng&) {
  Signal s(0.1);
  s.samples[10] = std::numeric_limits<float>::infinity();
  return s;
}
Signal Silent(Rng&) {
  return Signal(0.1);
}
Signal Empty(Rng&) {
  return Signal();
}

TEST(Mastering, LimitsPeaksAndFadesOneShots) {
  const Signal s = RenderClip({"too_loud", false, 0.9, TooLoud});
  EXPECT_LE(PeakOf(s.samples), kPeakCeiling + 1e-6);
  EXPECT_GT(PeakOf(s.samples), 0.5);
  // A ramp that starts at factor 0, as in FadeEdges, gives exact zeros, so no tolerance is needed.
  EXPECT_EQ(s.samples.front(), 0.0f);
  EXPECT_EQ(s.samples.back(), 0.0f);
}

TEST(Mastering, LoopsAreNotFaded) {
  const Signal s = RenderClip({"too_loud_loop", true, 0.9, TooLoud});
  EXPECT_GT(std::abs(s.samples.front()), 0.3);
  EXPECT_GT(std::abs(s.samples.back()), 0.3);
}

TEST(Mastering, RefusesNonFiniteSilentOrEmptyRenders) {
  EXPECT_THROW(RenderClip({"broken", false, 0.2, Broken}), std::runtime_error);
  EXPECT_THROW(RenderClip({"silent", false, 0.2, Silent}), std::runtime_error);
  EXPECT_THROW(RenderClip({"empty", false, 0.2, Empty}), std::runtime_error);
}

}  // namespace
