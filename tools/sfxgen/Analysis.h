// Measurements of a rendered clip, for the generator's report and for the checks: nobody can
// listen to a build, so loudness, brightness and loop seams are judged by numbers.
#pragma once

#include <span>

namespace sfxgen {

struct ClipStats {
  double seconds = 0;
  double peak = 0;        // largest |sample|, full scale 1
  double rms = 0;         // over the whole clip
  double loudness = 0;    // loudest 50 ms window's RMS: how loud the clip sounds at its height
  double centroidHz = 0;  // magnitude-weighted mean frequency: low = dark, high = bright
  // Loop seam: how far the wrap from the last sample to the first departs from a straight
  // continuation, against the same measure at the 99.9th percentile inside the clip.
  double seamBend = 0;
  double typicalBend = 0;
  double headRms = 0;  // first and last 100 ms
  double tailRms = 0;
};

ClipStats Analyse(std::span<const float> samples, int sampleRate);
double Rms(std::span<const float> samples);
double ShortTermLoudness(std::span<const float> samples, int sampleRate);
double SpectralCentroid(std::span<const float> samples, int sampleRate);
double ToDecibels(double level);  // -inf safe: 0 gives -200

}  // namespace sfxgen
