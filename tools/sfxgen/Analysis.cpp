/*
 * Reduces a clip to a handful of numbers: level, loudness at its height, brightness and how well
 * its end joins its start. Analyse drives the rest and only reads the samples. Rms serves it
 * directly for the whole clip and its edges, and through ShortTermLoudness for sliding windows.
 * Bend measures the seam and the inside of the clip alike, so the two can be compared whatever the
 * clip's level.
 */
#include "tools/sfxgen/Analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace sfxgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// In-place radix-2 transform without scaling; the length must be a power of two.
void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  // j counts in bit-reversed order: for n = 8, i = 1, 2, 3 gives j = 4, 2, 6. Swapping only when i
  // < j keeps a pair from being swapped back.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2.0 * kPi / double(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> wk = 1;
      for (size_t k = 0; k < len / 2; ++k, wk *= w) {
        const auto u = a[i + k], v = a[i + k + len / 2] * wk;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

double Bend(std::span<const float> s, size_t i) {
  // Adding n before subtracting keeps the unsigned index from wrapping below zero, so i = 0 reads
  // the last two samples and then the first. A straight ramp such as 1, 2, 3 gives 0.
  const size_t n = s.size();
  const double a = s[(i + n - 2) % n], b = s[(i + n - 1) % n], c = s[i % n];
  return std::abs(c - 2.0 * b + a);
}

}  // namespace

double Rms(std::span<const float> s) {
  if (s.empty()) return 0;
  double sum = 0;
  for (float x : s) sum += double(x) * x;
  return std::sqrt(sum / double(s.size()));
}

double ShortTermLoudness(std::span<const float> s, int rate) {
  const size_t window = std::max<size_t>(1, size_t(0.05 * rate));
  const size_t hop = std::max<size_t>(1, window / 5);
  if (s.size() <= window) return Rms(s);
  double best = 0;
  for (size_t at = 0; at + window <= s.size(); at += hop)
    best = std::max(best, Rms(s.subspan(at, window)));
  return best;
}

double SpectralCentroid(std::span<const float> s, int rate) {
  constexpr size_t kFrame = 2048;
  double weighted = 0, total = 0;
  std::vector<std::complex<double>> buf(kFrame);
  for (size_t at = 0; at < s.size(); at += kFrame) {
    for (size_t i = 0; i < kFrame; ++i) {
      const double w = 0.5 - 0.5 * std::cos(2.0 * kPi * double(i) / kFrame);
      buf[i] = at + i < s.size() ? s[at + i] * w : 0.0;
    }
    Fft(buf);
    // DC is left out. Bin k lies at k * rate / 2048, which is 21.5 Hz per bin at 44.1 kHz.
    for (size_t k = 1; k < kFrame / 2; ++k) {
      const double mag = std::abs(buf[k]);
      weighted += mag * double(k) * rate / kFrame;
      total += mag;
    }
  }
  return total > 0 ? weighted / total : 0;
}

double ToDecibels(double level) {
  return level > 1e-10 ? 20.0 * std::log10(level) : -200.0;
}

ClipStats Analyse(std::span<const float> s, int rate) {
  ClipStats st;
  if (s.empty() || rate <= 0) return st;
  st.seconds = double(s.size()) / rate;
  for (float x : s) st.peak = std::max(st.peak, double(std::abs(x)));
  st.rms = Rms(s);
  st.loudness = ShortTermLoudness(s, rate);
  st.centroidHz = SpectralCentroid(s, rate);
  const size_t edge = std::min(s.size(), size_t(0.1 * rate));
  st.headRms = Rms(s.first(edge));
  st.tailRms = Rms(s.last(edge));
  if (s.size() >= 3) {
    std::vector<double> bends;
    bends.reserve(s.size());
    for (size_t i = 2; i < s.size(); ++i) bends.push_back(Bend(s, i));
    // Up to 1000 bends this picks the largest. 44098 bends give index 44053, which leaves 44 above
    // it, so a few clicks inside the clip do not raise the yardstick.
    const size_t k = bends.size() * 999 / 1000;
    std::nth_element(bends.begin(), bends.begin() + long(k), bends.end());
    st.typicalBend = bends[k];
    st.seamBend = std::max(Bend(s, 0), Bend(s, 1));  // the two samples that straddle the wrap
  }
  return st;
}

}  // namespace sfxgen
