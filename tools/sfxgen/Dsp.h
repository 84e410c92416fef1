// Building blocks of the synthesiser: a seeded random source, oscillators, envelopes,
// filters, echo and reverb, and the buffer helpers that make loops seamless.
// Everything works in double precision on mono float buffers at one sample rate. Nothing
// here reads a clock or a global random source, so a clip renders the same on every build.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sfxgen {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr int kSampleRate = 44100;

// A mono buffer with its rate; notes are added into it, clipped at its end.
struct Signal {
  int sampleRate = kSampleRate;
  std::vector<float> samples;

  Signal() = default;
  explicit Signal(double seconds, int rate = kSampleRate);
  size_t Index(double seconds) const;
  double Seconds() const { return double(samples.size()) / sampleRate; }
  void Add(size_t i, double v) {
    if (i < samples.size()) samples[i] += static_cast<float>(v);
  }
};

// xorshift64*: small, fast and the same everywhere (std distributions are not).
class Rng {
 public:
  explicit Rng(uint64_t seed) : _state(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  uint64_t Next();
  double Uniform() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  double Bipolar() { return 2.0 * Uniform() - 1.0; }                              // [-1, 1)
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

 private:
  uint64_t _state;
};
uint64_t SeedFromName(std::string_view name);

// Semitone arithmetic: MidiToHz(69) = 440.
double MidiToHz(double midi);
// "C4", "F#5", "Bb3" -> MIDI number; -1 if not a note name.
int NoteNumber(std::string_view name);

// Envelopes, t in seconds from the note's start.
// Raised-cosine attack then exponential decay with time constant tau.
double AttackDecay(double t, double attack, double tau);
struct Adsr {
  double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;
  // gate: how long the note is held; the release starts there.
  double At(double t, double gate) const;
};
// Smooth 0..1..0 window over [0, length].
double Hann(double t, double length);

// Band-limited saw and pulse (PolyBLEP), sine; phase in cycles [0, 1).
class Oscillator {
 public:
  explicit Oscillator(double phase = 0.0) : _phase(phase) {}
  double Sine(double hz, int rate);
  double Saw(double hz, int rate);
  double Pulse(double hz, double width, int rate);
  double Triangle(double hz, int rate);
  double Phase() const { return _phase; }

 private:
  double Advance(double hz, int rate);
  double _phase;
};

// Topology-preserving state-variable filter: stable under fast cutoff sweeps.
class Svf {
 public:
  struct Out {
    double low, band, high;
  };
  void Set(double cutoffHz, double q, int rate);
  Out Tick(double x);
  double Low(double x) { return Tick(x).low; }
  double Band(double x) { return Tick(x).band; }
  double High(double x) { return Tick(x).high; }

 private:
  double _g = 0, _k = 1, _a1 = 0, _a2 = 0, _a3 = 0, _ic1 = 0, _ic2 = 0;
};

class OnePole {
 public:
  void Set(double cutoffHz, int rate);
  double Low(double x) { return _y += _a * (x - _y); }
  double High(double x) { return x - Low(x); }

 private:
  double _a = 1, _y = 0;
};

// Feedback echo: delay in seconds, feedback and wet gain 0..1; damped repeats.
class Echo {
 public:
  Echo(double delaySeconds, double feedback, double wet, int rate);
  double Tick(double x);

 private:
  std::vector<double> _line;
  size_t _pos = 0;
  double _feedback, _wet;
  OnePole _damp;
};

// A small Schroeder/Freeverb-style room: parallel damped combs, then allpasses.
class Reverb {
 public:
  // size 0..1 (longer tail), damp 0..1 (darker tail), wet 0..1.
  Reverb(double size, double damp, double wet, int rate);
  double Tick(double x);

 private:
  struct Comb {
    std::vector<double> line;
    size_t pos = 0;
    double store = 0;
  };
  struct Allpass {
    std::vector<double> line;
    size_t pos = 0;
  };
  std::vector<Comb> _combs;
  std::vector<Allpass> _allpasses;
  double _feedback, _damp, _wet;
};

// Buffer helpers.
void AddInto(std::vector<float>& dst, const std::vector<float>& src, size_t offset, double gain);
void Scale(std::vector<float>& s, double gain);
double PeakOf(const std::vector<float>& s);
// Linear fades over the first and last seconds, to keep one-shots from clicking.
void FadeEdges(Signal& s, double fadeIn, double fadeOut);
// Gentle saturation that leaves quiet material untouched and rounds off rare peaks.
void SoftLimit(std::vector<float>& s, double threshold);

// Loops. A loop of n samples is rendered with tails running past n; FoldTail adds what runs
// past the end onto the start, as it would sound on the second time round.
void FoldTail(std::vector<float>& s, size_t loopLength);
// Runs a processor with memory (filter, echo, reverb) over a loop twice and keeps the second
// pass, so the processor's state at the seam is the state it has in steady playback.
template <class Processor>
void ProcessLoop(std::vector<float>& s, Processor&& process) {
  for (float x : s) process(double(x));
  for (float& x : s) x = static_cast<float>(process(double(x)));
}
template <class Processor>
void ProcessOnce(std::vector<float>& s, Processor&& process) {
  for (float& x : s) x = static_cast<float>(process(double(x)));
}

}  // namespace sfxgen
