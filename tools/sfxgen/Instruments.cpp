/*
 * Turns notes and hits into sound by handing AddVoice a function of time for each voice. AddVoice
 * calls it once per sample in order, so the oscillators, filters and phases it captures advance in
 * step with t. That state lives for one note, and notes simply sum, so a new one does not cut an
 * earlier one short. Marimba, Bell and WoodBlock are tables of partials for Modal. The noise
 * voices and Pluck draw from the caller's Rng, so the order of calls decides which values each one
 * gets.
 */
#include "tools/sfxgen/Instruments.h"

#include <algorithm>

namespace sfxgen {
namespace {

// Exact sine by a rotating phasor: one multiply-add per sample instead of a sin() call.
struct Phasor {
  double c, s, x = 1, y = 0;
  Phasor(double hz, int rate) : c(std::cos(kTwoPi * hz / rate)), s(std::sin(kTwoPi * hz / rate)) {}
  double Next() {
    const double v = y;
    // The old x is still needed for y, hence the temporary.
    const double nx = x * c - y * s;
    y = x * s + y * c;
    x = nx;
    return v;
  }
};

}  // namespace

void Modal(Signal& out, double start, double hz, std::initializer_list<Partial> partials,
           double velocity) {
  for (const Partial& p : partials) {
    const double f = hz * p.ratio;
    // Partials near or above half the rate would alias or come close to it, so they are left out:
    // at 44.1 kHz the limit is 19845 Hz.
    if (f >= 0.45 * out.sampleRate) continue;
    Phasor osc(f, out.sampleRate);
    const double gain = p.gain * velocity;
    // After nine time constants a partial is down to e^-9, about 0.0001, so stopping there makes
    // no click. The extra 2 ms covers the attack.
    AddVoice(out, start, p.tau * 9.0 + 0.002,
             [&](double t) { return gain * AttackDecay(t, 0.0012, p.tau) * osc.Next(); });
  }
}

void Marimba(Signal& out, double start, double hz, double velocity) {
  // Higher bars ring shorter: 262 Hz gives 0.42 s and 1048 Hz gives 0.21 s.
  const double tau = std::clamp(0.42 * std::sqrt(262.0 / hz), 0.15, 0.9);
  Modal(out, start, hz, {{1.0, 1.0, tau}, {3.93, 0.28, tau * 0.22}, {9.2, 0.08, 0.025}}, velocity);
}

void Bell(Signal& out, double start, double hz, double velocity, double ring) {
  Modal(out, start, hz,
        {{1.0, 1.0, ring},
         {2.0, 0.45, ring * 0.6},
         {3.0, 0.22, ring * 0.4},
         {4.16, 0.28, ring * 0.22},
         {5.43, 0.14, ring * 0.14},
         {6.8, 0.07, ring * 0.09}},
        velocity);
}

void EPiano(Signal& out, double start, double hz, double length, double velocity) {
  const double release = 0.25;
  Oscillator mod;
  double carrier = 0;
  const int rate = out.sampleRate;
  AddVoice(out, start, length + release, [&](double t) {
    // The modulation depth falls from 2.15 towards 0.35, so the note starts bright and mellows.
    const double index = 1.8 * std::exp(-t / 0.22) + 0.35;
    const double v = std::sin(carrier + index * mod.Sine(hz, rate));
    carrier = std::fmod(carrier + kTwoPi * hz / rate, kTwoPi);
    double env = AttackDecay(t, 0.003, 1.6);
    if (t > length) env *= std::max(0.0, 1.0 - (t - length) / release);
    return velocity * env * v;
  });
}

void SoftBass(Signal& out, double start, double hz, double length, double velocity) {
  const double release = 0.07;
  Oscillator osc;
  const int rate = out.sampleRate;
  AddVoice(out, start, length + release, [&](double t) {
    // The phase is read before Sine steps it, and Sine's result is not used. Harmonics taken from
    // this one phase stay locked to the fundamental.
    const double p = kTwoPi * osc.Phase();
    osc.Sine(hz, rate);
    const double v = std::sin(p) + 0.25 * std::sin(2 * p) + 0.08 * std::sin(3 * p);
    double env = AttackDecay(t, 0.008, 0.9);
    if (t > length) env *= std::max(0.0, 1.0 - (t - length) / release);
    return velocity * env * v;
  });
}

void PluckBass(Signal& out, double start, double hz, double length, double velocity) {
  const Adsr adsr{0.003, 0.25, 0.55, 0.05};
  Oscillator saw, sub;
  Svf lp;
  const int rate = out.sampleRate;
  AddVoice(out, start, length + adsr.release, [&](double t) {
    // For a 55 Hz note the cutoff falls from about 2083 Hz to 818 Hz after 70 ms, and on towards
    // 83 Hz. The sub sine bypasses the filter and so keeps its weight.
    lp.Set(hz * 1.5 + 2000.0 * std::exp(-t / 0.07), 1.1, rate);
    const double v = lp.Low(saw.Saw(hz, rate)) + 0.55 * sub.Sine(hz, rate);
    return velocity * adsr.At(t, length) * v;
  });
}

void PulseLead(Signal& out, double start, double hz, double length, double velocity) {
  const Adsr adsr{0.006, 0.12, 0.65, 0.08};
  Oscillator a, b(0.37), lfo;
  Svf lp;
  const int rate = out.sampleRate;
  lp.Set(4200.0, 0.7, rate);
  const double detune = std::pow(2.0, 4.0 / 1200.0);
  AddVoice(out, start, length + adsr.release, [&](double t) {
    // There is no vibrato for the first 0.12 s; it then grows to 0.4 % of the pitch at 0.32 s.
    const double depth = 0.004 * std::clamp((t - 0.12) / 0.2, 0.0, 1.0);
    const double f = hz * (1.0 + depth * lfo.Sine(5.5, rate));
    const double v = a.Pulse(f * detune, 0.35, rate) + b.Pulse(f / detune, 0.35, rate);
    return velocity * 0.5 * adsr.At(t, length) * lp.Low(v);
  });
}

void Pluck(Signal& out, double start, double hz, double velocity, Rng& rng, double ring) {
  const int rate = out.sampleRate;
  const double period = rate / hz - 0.5;  // the averaging filter adds half a sample
  // The spare slots keep both interpolated reads clear of the one about to be written. At 441 Hz
  // and 44.1 kHz, period is 99.5 and size 102, so with write at 0 the read falls midway between
  // slots 2 and 3.
  const size_t size = static_cast<size_t>(period) + 3;
  std::vector<double> line(size);
  OnePole soften;
  soften.Set(hz * 6.0, rate);
  for (double& v : line) v = soften.Low(rng.Bipolar());
  // One trip round the line takes one period, so after ring seconds, or ring * hz trips, this gain
  // alone has brought the string down to 1/e. The averaging below makes high harmonics die sooner.
  const double g = std::exp(-1.0 / (ring * hz));
  size_t write = 0;
  double last = 0;
  AddVoice(out, start, ring * 6.0, [&](double t) {
    double read = double(write) - period;
    while (read < 0) read += double(size);
    const size_t i0 = static_cast<size_t>(read);
    const double frac = read - double(i0);
    const double d = line[i0 % size] * (1.0 - frac) + line[(i0 + 1) % size] * frac;
    const double y = g * 0.5 * (d + last);
    last = d;
    line[write] = y;
    write = (write + 1) % size;
    return velocity * y * std::min(1.0, t / 0.002);
  });
}

void Kick(Signal& out, double start, double velocity) {
  double phase = 0;
  const double dt = 1.0 / out.sampleRate;
  AddVoice(out, start, 0.45, [&](double t) {
    // Phase is summed step by step because the pitch slides from 161 Hz towards 46 Hz; putting the
    // moving frequency straight into sin(2 pi f t) would give the wrong pitch.
    phase += kTwoPi * (46.0 + 115.0 * std::exp(-t / 0.032)) * dt;
    const double body = std::sin(phase) * AttackDecay(t, 0.001, 0.16);
    const double click = 0.25 * std::sin(kTwoPi * 1700.0 * t) * std::exp(-t / 0.003);
    return velocity * (body + click);
  });
}

void Snare(Signal& out, double start, double velocity, Rng& rng) {
  Svf bp;
  bp.Set(2600.0, 0.6, out.sampleRate);
  double phase = 0;
  const double dt = 1.0 / out.sampleRate;
  AddVoice(out, start, 0.35, [&](double t) {
    phase += kTwoPi * (175.0 + 60.0 * std::exp(-t / 0.01)) * dt;
    const double noise = bp.Band(rng.Bipolar()) * AttackDecay(t, 0.0006, 0.075);
    const double body = 0.55 * std::sin(phase) * std::exp(-t / 0.045);
    return velocity * (noise + body);
  });
}

void Clap(Signal& out, double start, double velocity, Rng& rng) {
  Svf bp;
  bp.Set(1300.0, 1.1, out.sampleRate);
  AddVoice(out, start, 0.32, [&](double t) {
    double env = 0;
    // Three short bursts 11 ms apart come before a longer tail at 30 ms. Taking the maximum rather
    // than the sum keeps the envelope from rising above 1.
    for (double at : {0.0, 0.011, 0.022})
      if (t >= at) env = std::max(env, std::exp(-(t - at) / 0.004));
    if (t >= 0.03) env = std::max(env, 0.7 * std::exp(-(t - 0.03) / 0.07));
    return velocity * env * bp.Band(rng.Bipolar()) / 1.1 * 1.6;
  });
}

void HiHat(Signal& out, double start, double velocity, bool open, Rng& rng) {
  Svf hp, bp;
  hp.Set(7200.0, 0.7, out.sampleRate);
  bp.Set(10500.0, 1.2, out.sampleRate);
  const double tau = open ? 0.14 : 0.022;
  AddVoice(out, start, tau * 8.0, [&](double t) {
    // One draw feeds both filters, so the Rng moves on once per sample.
    const double n = rng.Bipolar();
    return velocity * AttackDecay(t, 0.0005, tau) * (0.6 * hp.High(n) + 0.5 * bp.Band(n));
  });
}

void Shaker(Signal& out, double start, double velocity, Rng& rng) {
  Svf bp;
  bp.Set(5800.0, 0.9, out.sampleRate);
  AddVoice(out, start, 0.3, [&](double t) {
    return velocity * AttackDecay(t, 0.012, 0.035) * bp.Band(rng.Bipolar());
  });
}

void WoodBlock(Signal& out, double start, double hz, double velocity) {
  Modal(out, start, hz, {{1.0, 1.0, 0.035}, {1.58, 0.45, 0.018}, {2.63, 0.2, 0.009}}, velocity);
}

void NoiseBurst(Signal& out, double start, double hz, double q, double attack, double tau,
                double velocity, Rng& rng) {
  Svf bp;
  bp.Set(hz, q, out.sampleRate);
  AddVoice(out, start, attack + tau * 8.0, [&](double t) {
    // Dividing by q undoes the filter's gain at its centre, so a narrower band does not make the
    // burst louder there.
    return velocity * AttackDecay(t, attack, tau) * bp.Band(rng.Bipolar()) / q;
  });
}

}  // namespace sfxgen
