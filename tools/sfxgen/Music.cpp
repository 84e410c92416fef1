/*
 * Turns token patterns and chord names into timed notes and renders two seamless music loops from
 * them. Each render function joins its melody bars into one note list, converts steps to seconds
 * through a Timeline, and mixes instrument voices into dry and wet buses that are three seconds
 * longer than the loop. That surplus is folded back onto the start before any echo or reverb runs,
 * since those effects work on exactly one period. Malformed patterns, bars and chord names throw.
 */
#include "tools/sfxgen/Music.h"

#include <sstream>
#include <stdexcept>

#include "tools/sfxgen/Instruments.h"

namespace sfxgen {

// Every token advances the step, holds and rests included, so a note's step is its position in the
// whole text. A "-" with no note to hold, at the start or after a rest, counts as a rest: "E5 - .
// -" gives one note at step 0 with length 2.
std::vector<StepNote> ParsePattern(std::string_view pattern) {
  std::vector<StepNote> notes;
  std::istringstream in{std::string(pattern)};
  std::string token;
  int step = 0;
  bool holding = false;
  for (; in >> token; ++step) {
    if (token == ".") {
      holding = false;
    } else if (token == "-") {
      if (holding) ++notes.back().length;
    } else {
      const int midi = NoteNumber(token);
      if (midi < 0) throw std::invalid_argument("bad pattern token '" + token + "'");
      notes.push_back({step, 1, midi});
      holding = true;
    }
  }
  return notes;
}

namespace {

struct Timeline {
  double stepSeconds;
  double At(int step) const { return step * stepSeconds; }
  double Length(int steps) const { return steps * stepSeconds; }
};

// The root's pitch class of a chord name, and the rest of the name.
int RootOf(std::string_view name, std::string_view* quality) {
  if (name.empty()) throw std::invalid_argument("empty chord name");
  size_t len = 1;
  if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) len = 2;
  // The octave is added only so that NoteNumber gets a full note name; the remainder by 12 below
  // drops it again, so "G" gives 7. The quality handed back is a view into the caller's text and
  // must not outlive it.
  const int midi = NoteNumber(std::string(name.substr(0, len)) + "4");
  if (midi < 0) throw std::invalid_argument("bad chord name '" + std::string(name) + "'");
  *quality = name.substr(len);
  return midi % 12;
}

// Moves a pitch class into [low, low + 12).
int InRange(int pitchClass, int low) {
  // The remainder is taken twice because % keeps the sign of a negative left side. For pitch class
  // 0 and low 55, -55 % 12 is -7, adding 12 gives 5, and the result is 60.
  int midi = low + ((pitchClass - low) % 12 + 12) % 12;
  return midi;
}

}  // namespace

std::vector<int> ChordTones(std::string_view name) {
  std::string_view quality;
  const int root = RootOf(name, &quality);
  std::vector<int> intervals;
  if (quality.empty())
    intervals = {0, 4, 7};
  else if (quality == "m")
    intervals = {0, 3, 7};
  else if (quality == "7")
    intervals = {0, 4, 7, 10};
  else if (quality == "m7")
    intervals = {0, 3, 7, 10};
  else if (quality == "maj7")
    intervals = {0, 4, 7, 11};
  else
    throw std::invalid_argument("bad chord name '" + std::string(name) + "'");
  for (int& i : intervals) i = (root + i) % 12;
  return intervals;
}

namespace {

std::vector<int> Voicing(std::string_view chord, int low) {
  std::vector<int> out;
  // Tones stay in chord order, not in order of height: "C" from 55 gives 60, 64, 55. The bell
  // arpeggio in RenderRunMusic follows this order.
  for (int pc : ChordTones(chord)) out.push_back(InRange(pc, low));
  return out;
}

void CheckBars(const std::vector<std::string>& bars, size_t count, const char* what) {
  if (bars.size() != count) throw std::logic_error(std::string(what) + ": wrong number of bars");
  for (const std::string& bar : bars) {
    std::istringstream in(bar);
    std::string token;
    int n = 0;
    while (in >> token) ++n;
    // A short or long bar would shift every later melody note against the chords and drums, which
    // are placed by bar number.
    if (n != 16) throw std::logic_error(std::string(what) + ": a bar without 16 steps: " + bar);
  }
}

std::vector<StepNote> Join(const std::vector<std::string>& bars) {
  std::string all;
  // The space keeps a bar's last token apart from the next bar's first. Joining before parsing
  // also lets a "-" at the start of a bar hold a note across the bar line.
  for (const std::string& bar : bars) all += bar + " ";
  return ParsePattern(all);
}

// One period of `loopSamples`, tails folded back, a reverb over the wet bus that also runs
// across the seam, then the two buses summed.
Signal Finish(Signal dry, Signal wet, size_t loopSamples, Reverb reverb) {
  FoldTail(dry.samples, loopSamples);
  FoldTail(wet.samples, loopSamples);
  ProcessLoop(wet.samples, [&](double x) { return reverb.Tick(x); });
  AddInto(dry.samples, wet.samples, 0, 1.0);
  return dry;
}

}  // namespace

Signal RenderBuildMusic(int rate) {
  // C major, unhurried: marimba tune over electric-piano chords, round bass, brushed kit.
  const double bpm = 92;
  const int bars = 8;
  const Timeline time{60.0 / bpm / 4.0};
  const std::vector<std::string> chords = {"C", "C", "Am", "Am", "F", "F", "G", "G7"};
  const std::vector<std::string> melody = {
      "E5 - - - D5 - C5 - D5 - E5 - G5 - - -",  //
      "E5 - - - . . . . C5 - D5 - E5 - . .",    //
      "A4 - - - C5 - E5 - A5 - - - G5 - E5 -",  //
      "E5 - - - - - - - . . . . . . . .",       //
      "F5 - - - E5 - D5 - C5 - - - A4 - C5 -",  //
      "D5 - - - C5 - A4 - C5 - - - . . . .",    //
      "B4 - - - D5 - G5 - F5 - - - E5 - D5 -",  //
      "D5 - - - . . . . G4 - A4 - B4 - . .",
  };
  CheckBars(melody, bars, "build melody");

  // Rounded to the nearest sample: 128 steps at 92 BPM last 20.8696 s, which at a rate of 48000 is
  // 1001739 samples.
  const size_t loopSamples = static_cast<size_t>(time.Length(bars * 16) * rate + 0.5);
  const double tail = 3.0;
  Signal dry(double(loopSamples) / rate + tail, rate), wet(dry.Seconds(), rate);
  Rng rng(SeedFromName("music_build"));

  for (const StepNote& n : Join(melody)) {
    Marimba(wet, time.At(n.step), MidiToHz(n.midi), 0.55);
    // A faint bell an octave up on the long notes gives the tune a shimmer.
    if (n.length >= 4) Bell(wet, time.At(n.step), MidiToHz(n.midi + 12), 0.05, 0.8);
  }
  for (int bar = 0; bar < bars; ++bar) {
    const int s = bar * 16;
    for (int midi : Voicing(chords[bar], 55)) {
      const double hz = MidiToHz(midi);
      EPiano(wet, time.At(s), hz, time.Length(6), 0.16);
      // The three chord hits last 6, 3 and 5 steps from steps 0, 6 and 10, leaving one step free
      // before the third hit and before the next bar.
      EPiano(wet, time.At(s + 6), hz, time.Length(3), 0.10);
      EPiano(wet, time.At(s + 10), hz, time.Length(5), 0.12);
    }
    std::string_view quality;
    const int root = InRange(RootOf(chords[bar], &quality), 36);
    // Keeps the fifth within 36 to 47 like the root, dropping it an octave when it would go above.
    // C at 36 takes 43, while G at 43 would reach 50 and takes 38.
    const int fifth = root + 7 > 47 ? root - 5 : root + 7;
    SoftBass(dry, time.At(s), MidiToHz(root), time.Length(5), 0.4);
    SoftBass(dry, time.At(s + 6), MidiToHz(fifth), time.Length(2), 0.28);
    SoftBass(dry, time.At(s + 8), MidiToHz(root), time.Length(5), 0.36);
    SoftBass(dry, time.At(s + 14), MidiToHz(fifth), time.Length(2), 0.24);
    Kick(dry, time.At(s), 0.45);
    Kick(dry, time.At(s + 8), 0.35);
    WoodBlock(wet, time.At(s + 4), 1500.0, 0.12);
    WoodBlock(wet, time.At(s + 12), 1500.0, 0.12);
    for (int k = 0; k < 16; k += 2) Shaker(dry, time.At(s + k), k % 4 == 2 ? 0.11 : 0.06, rng);
  }
  return Finish(std::move(dry), std::move(wet), loopSamples, Reverb(0.7, 0.45, 0.35, rate));
}

Signal RenderRunMusic(int rate) {
  // G major, bouncy: pulse lead with an echo, plucked off-beat chords, busy bass, full kit,
  // and in the second half a bell arpeggio over a four-on-the-floor kick.
  const double bpm = 132;
  const int bars = 16;
  const Timeline time{60.0 / bpm / 4.0};
  const std::vector<std::string> chords = {"G", "D", "Em", "C",  "G",  "D", "C", "D",
                                           "C", "D", "Bm", "Em", "Am", "D", "G", "D7"};
  const std::vector<std::string> melody = {
      "G5 - . G5 B5 - D6 - B5 - G5 - A5 - B5 -",  //
      "A5 - - - F#5 - D5 - F#5 - A5 - D6 - - -",  //
      "B5 - . B5 G5 - E5 - G5 - B5 - E6 - D6 -",  //
      "C6 - - - G5 - E5 - C5 - - - . . . .",      //
      "G5 - . G5 B5 - D6 - B5 - G5 - A5 - B5 -",  //
      "A5 - - - F#5 - A5 - D6 - C6 - B5 - A5 -",  //
      "G5 - E5 - G5 - C6 - B5 - A5 - G5 - E5 -",  //
      "F#5 - - - A5 - - - D5 - - - . . . .",      //
      "E5 - - - G5 - - - C6 - - - B5 - A5 -",     //
      "F#5 - - - A5 - - - D6 - - - C6 - B5 -",    //
      "B5 - - - F#5 - - - D5 - - - F#5 - - -",    //
      "G5 - - - - - - - . . E5 - F#5 - G5 -",     //
      "A5 - - - C6 - - - E6 - - - D6 - C6 -",     //
      "B5 - - - A5 - - - F#5 - - - A5 - - -",     //
      "G5 - - - B5 - D6 - G6 - - - F#6 - E6 -",   //
      "D6 - - - C6 - A5 - F#5 - - - D5 - - -",
  };
  CheckBars(melody, bars, "run melody");

  const size_t loopSamples = static_cast<size_t>(time.Length(bars * 16) * rate + 0.5);
  const double tail = 3.0;
  Signal dry(double(loopSamples) / rate + tail, rate), wet(dry.Seconds(), rate),
      lead(dry.Seconds(), rate);
  Rng rng(SeedFromName("music_run"));

  // Each note sounds for 85% of its written length, so repeated pitches are separated by a small
  // gap.
  for (const StepNote& n : Join(melody))
    PulseLead(lead, time.At(n.step), MidiToHz(n.midi), time.Length(n.length) * 0.85, 0.32);

  for (int bar = 0; bar < bars; ++bar) {
    const int s = bar * 16;
    const bool second = bar >= 8;
    const std::vector<int> voicing = Voicing(chords[bar], 55);
    for (int k : {2, 6, 10, 14})
      for (int midi : voicing) Pluck(wet, time.At(s + k), MidiToHz(midi), 0.3, rng, 0.35);
    if (second) {
      for (int k = 0; k < 16; k += 2) {
        // Eight bells per bar cycle through the chord two octaves up. A three-note chord is cut
        // off partway through its third cycle, while the four notes of D7 fit exactly twice.
        const int midi = voicing[(k / 2) % voicing.size()] + 24;
        Bell(wet, time.At(s + k), MidiToHz(midi), 0.06, 0.5);
      }
    }

    std::string_view quality;
    const int root = InRange(RootOf(chords[bar], &quality), 36);
    for (int k = 0; k < 16; k += 2) {
      const int midi = (k % 8 == 6) ? root + 12 : root;
      PluckBass(dry, time.At(s + k), MidiToHz(midi), time.Length(1) * 1.5, 0.42);
    }

    const bool fill = bar % 8 == 7;
    std::vector<int> kicks = second ? std::vector<int>{0, 4, 8, 12} : std::vector<int>{0, 8, 10};
    for (int k : kicks) Kick(dry, time.At(s + k), 0.5);
    Clap(wet, time.At(s + 4), 0.45, rng);
    Snare(dry, time.At(s + 4), 0.28, rng);
    Clap(wet, time.At(s + 12), 0.45, rng);
    Snare(dry, time.At(s + 12), 0.28, rng);
    if (fill)
      for (int k : {13, 14, 15}) Snare(dry, time.At(s + k), 0.18 + 0.04 * (k - 13), rng);
    for (int k = 0; k < 16; k += 2) {
      // The open hat closes every second bar, except bars 7 and 15, counted from zero, where the
      // snare fill takes the end of the bar.
      const bool open = (k == 14 && bar % 2 == 1 && !fill);
      HiHat(dry, time.At(s + k), open ? 0.12 : (k % 4 == 2 ? 0.13 : 0.08), open, rng);
    }
  }

  // The lead's echo runs across the seam like the reverb does.
  FoldTail(lead.samples, loopSamples);
  // Three sixteenths, about 0.34 s at this tempo, so the repeats fall on the step grid.
  Echo echo(time.Length(3), 0.32, 0.28, rate);
  ProcessLoop(lead.samples, [&](double x) { return echo.Tick(x); });
  FoldTail(wet.samples, loopSamples);
  AddInto(wet.samples, lead.samples, 0, 1.0);
  return Finish(std::move(dry), std::move(wet), loopSamples, Reverb(0.55, 0.5, 0.25, rate));
}

}  // namespace sfxgen
