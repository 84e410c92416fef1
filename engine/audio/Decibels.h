// Linear gain <-> decibels, as the mixer's volume parameters take them.
// A level of 1 is 0 dB, 0.5 about -6.02 dB; 0 has no decibel value and is written -144 dB.
#pragma once

namespace engine {

// The decibel value written for silence (a level of 0).
constexpr float kSilenceDecibels = -144.0f;
// The mixer's quietest setting: a group at or below it is silent.
constexpr float kMixerFloorDecibels = -80.0f;

// 20 * log10(level), computed in double precision; kSilenceDecibels for 0, a negative level
// or NaN.
float LinearToDecibels(double level);
// 10 ^ (decibels / 20); 0 for kSilenceDecibels or below, NaN or minus infinity.
double DecibelsToLinear(double decibels);

}  // namespace engine
