/*
 * Generates and shapes sound one sample at a time, then works on whole buffers. Oscillators,
 * filters, echo and reverb keep state between calls, so each voice needs its own objects and steps
 * them once per sample in time order. The envelopes depend only on their settings and the time
 * given. The buffer helpers mix, scale, fade, limit and fold finished samples in place.
 */
#include "tools/sfxgen/Dsp.h"

#include <algorithm>

namespace sfxgen {

Signal::Signal(double seconds, int rate)
    : sampleRate(rate), samples(static_cast<size_t>(std::max(0.0, seconds) * rate + 0.5), 0.0f) {}

size_t Signal::Index(double seconds) const {
  return static_cast<size_t>(std::max(0.0, seconds) * sampleRate + 0.5);
}

uint64_t Rng::Next() {
  // A zero state would stay zero for ever, which is why the constructor replaces a zero seed. The
  // product goes to the caller only and never back into the state.
  _state ^= _state >> 12;
  _state ^= _state << 25;
  _state ^= _state >> 27;
  return _state * 0x2545F4914F6CDD1Dull;
}

uint64_t SeedFromName(std::string_view name) {
  uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
  for (char c : name) {
    h ^= static_cast<uint8_t>(c);
    h *= 0x100000001b3ull;
  }
  return h;
}

double MidiToHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

int NoteNumber(std::string_view name) {
  static constexpr int kOffsets[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) return -1;
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return -1;
  int note = kOffsets[letter - 'A'];
  size_t at = 1;
  if (name[at] == '#')
    note += 1, ++at;
  else if (name[at] == 'b')
    note -= 1, ++at;
  // The length test comes first, so for "C#", where at is already 2, name[2] is not read.
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') return -1;
  const int octave = name[at] - '0';
  return 12 * (octave + 1) + note;
}

double AttackDecay(double t, double attack, double tau) {
  if (t < 0) return 0;
  if (t < attack) return 0.5 - 0.5 * std::cos(kPi * t / attack);
  return std::exp(-(t - attack) / tau);
}

double Adsr::At(double t, double gate) const {
  auto held = [this](double u) {
    if (u < 0) return 0.0;
    if (u < attack) return u / attack;
    u -= attack;
    if (u < decay) return 1.0 - (1.0 - sustain) * (u / decay);
    return sustain;
  };
  if (t < gate) return held(t);
  const double r = t - gate;
  if (r >= release) return 0.0;
  // Release falls from the level reached at the gate, not from sustain: with a 5 ms attack, a note
  // let go after 2.5 ms fades from 0.5.
  return held(gate) * (1.0 - r / release);
}

double Hann(double t, double length) {
  if (t <= 0 || t >= length) return 0;
  return 0.5 - 0.5 * std::cos(kTwoPi * t / length);
}

namespace {
// Correction that removes most aliasing at a saw or pulse edge.
double PolyBlep(double t, double dt) {
  // t is the phase and dt the phase step. The correction climbs from 0 to +1 just before the edge
  // and from -1 to 0 just after it, so a saw's jump from +1 to -1 is drawn through 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
}  // namespace

double Oscillator::Advance(double hz, int rate) {
  const double p = _phase;
  _phase += hz / rate;
  _phase -= std::floor(_phase);
  return p;
}

double Oscillator::Sine(double hz, int rate) {
  return std::sin(kTwoPi * Advance(hz, rate));
}

double Oscillator::Saw(double hz, int rate) {
  const double dt = hz / rate;
  const double p = Advance(hz, rate);
  return 2.0 * p - 1.0 - PolyBlep(p, dt);
}

double Oscillator::Pulse(double hz, double width, int rate) {
  const double dt = hz / rate;
  const double p = Advance(hz, rate);
  // q is the phase counted from the falling edge: at p = width it wraps to 0, so the second
  // correction lands there with the opposite sign.
  double q = p + (1.0 - width);
  q -= std::floor(q);
  double v = p < width ? 1.0 : -1.0;
  v += PolyBlep(p, dt);
  v -= PolyBlep(q, dt);
  return v - (2.0 * width - 1.0);  // no DC for uneven widths
}

double Oscillator::Triangle(double hz, int rate) {
  const double p = Advance(hz, rate);
  return 1.0 - 4.0 * std::abs(p - 0.5);
}

void Svf::Set(double cutoffHz, double q, int rate) {
  // The upper bound keeps tan away from its pole at half the rate. Only coefficients change here,
  // so the cutoff can move on every sample without resetting the filter's state.
  cutoffHz = std::clamp(cutoffHz, 10.0, 0.45 * rate);
  _g = std::tan(kPi * cutoffHz / rate);
  _k = 1.0 / std::max(q, 0.05);
  _a1 = 1.0 / (1.0 + _g * (_g + _k));
  _a2 = _g * _a1;
  _a3 = _g * _a2;
}

Svf::Out Svf::Tick(double x) {
  const double v3 = x - _ic2;
  const double v1 = _a1 * _ic1 + _a2 * v3;
  const double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
  _ic1 = 2.0 * v1 - _ic1;
  _ic2 = 2.0 * v2 - _ic2;
  // The outputs satisfy low + _k * band + high = x. At the centre frequency the band output has
  // gain q, which NoiseBurst divides out.
  return {v2, v1, x - _k * v1 - v2};
}

void OnePole::Set(double cutoffHz, int rate) {
  _a = 1.0 - std::exp(-kTwoPi * std::clamp(cutoffHz, 1.0, 0.45 * rate) / rate);
}

Echo::Echo(double delaySeconds, double feedback, double wet, int rate)
    : _line(std::max<size_t>(1, static_cast<size_t>(delaySeconds * rate)), 0.0),
      _feedback(feedback),
      _wet(wet) {
  _damp.Set(3500.0, rate);
}

double Echo::Tick(double x) {
  const double delayed = _line[_pos];
  // Damping sits in the feedback path, so the first repeat is undamped and later ones grow duller.
  // The slot is read before it is overwritten, which gives a delay of the full line.
  _line[_pos] = x + _damp.Low(delayed) * _feedback;
  _pos = (_pos + 1) % _line.size();
  return x + _wet * delayed;
}

Reverb::Reverb(double size, double damp, double wet, int rate)
    : _feedback(0.70 + 0.28 * std::clamp(size, 0.0, 1.0)), _damp(damp), _wet(wet) {
  // Freeverb's tunings, scaled from 44.1 kHz.
  static constexpr int kComb[] = {1116, 1188, 1277, 1356, 1422, 1491};
  static constexpr int kAllpass[] = {556, 441, 341};
  const double scale = rate / 44100.0;
  for (int n : kComb) _combs.push_back({std::vector<double>(size_t(n * scale), 0.0)});
  for (int n : kAllpass) _allpasses.push_back({std::vector<double>(size_t(n * scale), 0.0)});
}

double Reverb::Tick(double x) {
  const double in = x * 0.08;
  double out = 0;
  for (Comb& c : _combs) {
    const double y = c.line[c.pos];
    c.store = y * (1.0 - _damp) + c.store * _damp;
    c.line[c.pos] = in + c.store * _feedback;
    c.pos = (c.pos + 1) % c.line.size();
    out += y;
  }
  for (Allpass& a : _allpasses) {
    const double b = a.line[a.pos];
    // The line must be fed before out is replaced, since both steps use the stage's input.
    a.line[a.pos] = out + b * 0.5;
    a.pos = (a.pos + 1) % a.line.size();
    out = b - out;
  }
  return x + _wet * out;
}

void AddInto(std::vector<float>& dst, const std::vector<float>& src, size_t offset, double gain) {
  for (size_t i = 0; i < src.size() && offset + i < dst.size(); ++i)
    dst[offset + i] += static_cast<float>(src[i] * gain);
}

void Scale(std::vector<float>& s, double gain) {
  for (float& x : s) x = static_cast<float>(x * gain);
}

double PeakOf(const std::vector<float>& s) {
  double peak = 0;
  // std::max keeps its first argument when a comparison with NaN fails, so a NaN sample leaves the
  // peak unchanged, while infinity shows up.
  for (float x : s) peak = std::max(peak, double(std::abs(x)));
  return peak;
}

void FadeEdges(Signal& s, double fadeIn, double fadeOut) {
  const size_t n = s.samples.size();
  const size_t in = std::min(n, s.Index(fadeIn));
  const size_t out = std::min(n, s.Index(fadeOut));
  for (size_t i = 0; i < in; ++i) s.samples[i] *= static_cast<float>(double(i) / in);
  for (size_t i = 0; i < out; ++i) s.samples[n - 1 - i] *= static_cast<float>(double(i) / out);
}

void SoftLimit(std::vector<float>& s, double threshold) {
  const double headroom = 1.0 - threshold;
  for (float& x : s) {
    const double a = std::abs(x);
    if (a <= threshold) continue;
    const double over = (a - threshold) / headroom;
    // tanh has slope 1 at 0, so the curve leaves the straight part without a kink. With threshold
    // 0.8, a sample of 1.0 becomes 0.8 + 0.2 * 0.762 = 0.952.
    const double shaped = threshold + headroom * std::tanh(over);
    x = static_cast<float>(x < 0 ? -shaped : shaped);
  }
}

void FoldTail(std::vector<float>& s, size_t loopLength) {
  // The modulo lets a tail longer than the loop wrap several times. loopLength must not be 0 when
  // there is a tail; a buffer shorter than the loop is padded with silence.
  for (size_t i = loopLength; i < s.size(); ++i) s[i % loopLength] += s[i];
  s.resize(loopLength);
}

}  // namespace sfxgen
