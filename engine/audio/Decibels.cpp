/*
 * Converts between linear gain and decibels, giving silence and NaN fixed results before the
 * logarithm or power is reached.
 */
#include "engine/audio/Decibels.h"

#include <cmath>

namespace engine {

float LinearToDecibels(double level) {
  if (!(level > 0.0)) return kSilenceDecibels;  // also NaN
  return static_cast<float>(20.0 * std::log10(level));
}

double DecibelsToLinear(double decibels) {
  if (!(decibels > kSilenceDecibels)) return 0.0;  // also NaN
  // -20 dB gives 0.1 and 0 dB gives 1.
  return std::pow(10.0, decibels / 20.0);
}

}  // namespace engine
