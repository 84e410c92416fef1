// The game's clips: what each is called, whether it loops, and how it is made.
#pragma once

#include <string_view>
#include <vector>

#include "tools/sfxgen/Dsp.h"

namespace sfxgen {

struct Recipe {
  std::string_view name;  // file name without ".wav", as the game asks for it
  bool loop = false;      // played looping: rendered as one seamless period, no fades
  double loudness = 0.2;  // target for the loudest 50 ms (RMS, full scale 1)
  Signal (*render)(Rng& rng) = nullptr;
};

// Every clip, in the order the generator writes them.
const std::vector<Recipe>& Recipes();
const Recipe* FindRecipe(std::string_view name);

// Highest sample level a finished clip may reach (-1 dBFS), leaving room for resampling.
constexpr double kPeakCeiling = 0.891;

// Renders a clip and masters it: DC removed, levelled to its loudness, peaks kept under the
// ceiling, one-shots faded at both ends so they never click. Same output on every call.
// Throws std::runtime_error if the recipe produced non-finite samples or nothing at all.
Signal RenderClip(const Recipe& recipe);

}  // namespace sfxgen
