// A small step sequencer and the game's two music loops.
// Patterns are written one token per sixteenth note: a note name ("C5", "F#4", "Bb3")
// starts a note, "-" holds the previous note one step longer, "." is a rest. Chords are
// named "C", "Am", "D7" and voiced close around middle C.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/sfxgen/Dsp.h"

namespace sfxgen {

struct StepNote {
  int step = 0;    // first step, from the start of the pattern
  int length = 1;  // in steps
  int midi = 0;
};

// Throws std::invalid_argument on a token that is neither a note, "-" nor ".".
std::vector<StepNote> ParsePattern(std::string_view pattern);
// Pitch classes relative to C of a chord name's tones, root first; throws on a bad name.
std::vector<int> ChordTones(std::string_view name);

// Calm loop for building (about 21 s) and lively loop for the run (about 29 s). Both return
// exactly one period: the end flows straight into the start, reverb tails included.
Signal RenderBuildMusic(int rate = kSampleRate);
Signal RenderRunMusic(int rate = kSampleRate);

}  // namespace sfxgen
