// The voices shared by the effects and the music. Each adds one note or hit into a Signal at
// `start` seconds; `velocity` is a linear gain around 1. Pitched voices ring on past `length`
// for their natural release, so callers leave room (or fold the tail of a loop).
#pragma once

#include <initializer_list>

#include "tools/sfxgen/Dsp.h"

namespace sfxgen {

// Adds `seconds` of a voice into `out` from `start`: f(t) gives the sample t seconds in.
template <class F>
void AddVoice(Signal& out, double start, double seconds, F&& f) {
  const size_t first = out.Index(start);
  const size_t count = static_cast<size_t>(seconds * out.sampleRate);
  const double dt = 1.0 / out.sampleRate;
  for (size_t n = 0; n < count && first + n < out.samples.size(); ++n)
    out.Add(first + n, f(double(n) * dt));
}

// Struck bar: warm fundamental, the bar's inharmonic overtones dying fast.
void Marimba(Signal& out, double start, double hz, double velocity);
// Small bell / celesta: bright partials, long soft ring.
void Bell(Signal& out, double start, double hz, double velocity, double ring = 1.2);
// Two-operator FM electric piano, held for `length`.
void EPiano(Signal& out, double start, double hz, double length, double velocity);
// Round bass: sine with a little second and third harmonic, plucked.
void SoftBass(Signal& out, double start, double hz, double length, double velocity);
// Plucky synth bass: saw through a lowpass whose cutoff snaps shut.
void PluckBass(Signal& out, double start, double hz, double length, double velocity);
// Chip-style lead: two slightly detuned pulses, delayed vibrato, softened top.
void PulseLead(Signal& out, double start, double hz, double length, double velocity);
// Plucked string (Karplus-Strong), used for off-beat chord stabs.
void Pluck(Signal& out, double start, double hz, double velocity, Rng& rng, double ring = 0.6);

// Percussion.
void Kick(Signal& out, double start, double velocity);
void Snare(Signal& out, double start, double velocity, Rng& rng);
void Clap(Signal& out, double start, double velocity, Rng& rng);
void HiHat(Signal& out, double start, double velocity, bool open, Rng& rng);
void Shaker(Signal& out, double start, double velocity, Rng& rng);
// Hollow wooden hit; `hz` sets the body (about 600 to 2000).
void WoodBlock(Signal& out, double start, double hz, double velocity);

// Filtered noise burst: band-passed around `hz` with quality q, attack then decay tau.
void NoiseBurst(Signal& out, double start, double hz, double q, double attack, double tau,
                double velocity, Rng& rng);
// Sum of decaying sine partials (ratios of hz), the body of most struck objects.
struct Partial {
  double ratio, gain, tau;
};
void Modal(Signal& out, double start, double hz, std::initializer_list<Partial> partials,
           double velocity);

}  // namespace sfxgen
