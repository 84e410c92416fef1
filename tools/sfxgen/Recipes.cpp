// The clips, one recipe each. What they are meant to sound like:
//
// Interface and level flow
//   sfx_end_of_time          10 s countdown: wooden tick-tock each second, louder as it goes;
//                            over the last three seconds quick extra ticks and a soft beep.
//   sfx_wrong_position       two soft square "bonk-bonk" notes falling a fifth: no, not there.
//   sfx_hint                 magic sparkle: a fast rising bell arpeggio with airy shimmer
//                            and echo.
//   sfx_panel_slide          short whoosh of band-passed noise sweeping up, a light tap at
//                            the end as the panel settles.
//   sfx_element_delete       "fwoop": a falling sine glide with a puff of air, back in the box.
//   sfx_element_put          soft wooden plop of a part set down.
//   sfx_element_start_move   quick rising blip as the part lifts.
//   sfx_element_start_rotate four tiny ratchet clicks climbing in pitch over a faint whirr.
//   sfx_mission_window       gentle electric-piano chime (G then C) with a bell on top.
//   sfx_level_win            marimba run up a C major arpeggio into a bright held chord with
//                            bass, a kick, a cymbal and twinkling bells.
//   sfx_level_fail           cartoon "wah-wah-wah-waaah": four falling notes through an
//                            opening-and-closing filter, the last one wobbling and sagging.
// Machine parts
//   glass_break              bright crack and thud, then a shower of small inharmonic tinkles
//                            thinning out over most of a second.
//   balloon_pop              sharp rubbery burst with a low thump and a short room tail.
//   hamster_run (loop)       pattering little feet, soft rung ticks and a low rumble of the
//                            wheel with a squeak twice a turn; 2 s.
//   fan_hum (loop)           motor hum at 120 Hz with harmonics and breathy air chopped by the
//                            blades; 2 s.
//   bellows_gust             soft leather thump then a swelling, darkening puff of air.
//   scissors_snip            two bright metallic "shink" transients 75 ms apart.
//   scales_clank             struck metal pan: inharmonic ring with a small rattle after.
//   trampoline_spring        cartoon "boing": a plucked spring tone bending down with wobble.
//   magnet_hum (loop)        buzzy 100 Hz electric hum with slow tremolo and a thin sci-fi
//                            shimmer; 2 s.
//   ball_knock               short hollow wooden knock (the game scales it by impact speed).
//   rope_snap                sharp crack with a whip-like twang and a few fibre crackles.
//   button_click             crisp small UI click.
// Music (see Music.cpp)
//   music_build (loop)       calm: C major, 92 BPM, marimba tune, electric-piano chords, round
//                            bass, brushed kit; 8 bars, about 21 s.
//   music_run (loop)         lively: G major, 132 BPM, pulse lead with echo, plucked off-beat
//                            chords, bouncing bass, full kit, bells in the second half;
//                            16 bars, about 29 s.
#include "tools/sfxgen/Recipes.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "tools/sfxgen/Analysis.h"
#include "tools/sfxgen/Instruments.h"
#include "tools/sfxgen/Music.h"

namespace sfxgen {
namespace {

// Fills a loop buffer with noise that repeats exactly every period.
std::vector<float> LoopNoise(size_t n, Rng& rng) {
  std::vector<float> out(n);
  for (float& x : out) x = static_cast<float>(rng.Bipolar());
  return out;
}

template <class Process>
void Room(Signal& s, double size, double damp, double wet, Process&& extra) {
  Reverb reverb(size, damp, wet, s.sampleRate);
  ProcessOnce(s.samples, [&](double x) { return reverb.Tick(extra(x)); });
}
void Room(Signal& s, double size, double damp, double wet) {
  Room(s, size, damp, wet, [](double x) { return x; });
}

// A sine (with a little of its octave) whose pitch glides exponentially from `from` to `to`
// over `glide` seconds.
void Glide(Signal& s, double start, double seconds, double from, double to, double glide,
           double attack, double tau, double velocity, double octave = 0.0) {
  double phase = 0;
  const double dt = 1.0 / s.sampleRate;
  AddVoice(s, start, seconds, [&](double t) {
    const double f = from * std::pow(to / from, std::min(t / glide, 1.0));
    phase = std::fmod(phase + kTwoPi * f * dt, kTwoPi);
    const double v = std::sin(phase) + octave * std::sin(2 * phase);
    return velocity * AttackDecay(t, attack, tau) * v;
  });
}

// ---- Interface and level flow ------------------------------------------------------------

Signal EndOfTime(Rng&) {
  Signal s(10.0);
  for (int i = 0; i < 10; ++i) {
    const double v = 0.5 + 0.5 * i / 9.0;
    WoodBlock(s, i, 1900.0, v);
    WoodBlock(s, i + 0.5, 1400.0, 0.8 * v);
    if (i >= 7) {
      WoodBlock(s, i + 0.25, 1700.0, 0.45 * v);
      WoodBlock(s, i + 0.75, 1250.0, 0.4 * v);
      PulseLead(s, i, MidiToHz(81), 0.09, 0.35);
      PulseLead(s, i + 0.12, MidiToHz(81), 0.09, 0.25);
    }
  }
  Room(s, 0.3, 0.5, 0.15);
  return s;
}

Signal WrongPosition(Rng&) {
  Signal s(0.55);
  auto bonk = [&](double start, double hz, double len, double velocity) {
    Oscillator osc;
    Svf lp;
    lp.Set(1500.0, 0.8, s.sampleRate);
    AddVoice(s, start, len + 0.12, [&](double t) {
      const double f = hz * (1.0 - 0.06 * std::min(t / len, 1.0));
      return velocity * AttackDecay(t, 0.004, len * 0.45) * lp.Low(osc.Pulse(f, 0.5, s.sampleRate));
    });
  };
  bonk(0.0, MidiToHz(63), 0.12, 0.8);
  bonk(0.15, MidiToHz(56), 0.26, 0.9);
  Room(s, 0.2, 0.5, 0.12);
  return s;
}

Signal Hint(Rng& rng) {
  Signal s(1.5);
  const int notes[] = {84, 88, 91, 96, 100};
  for (int i = 0; i < 5; ++i) Bell(s, 0.055 * i, MidiToHz(notes[i]), 0.5 - 0.05 * i, 0.5);
  Svf bp;
  bp.Set(9000.0, 2.0, s.sampleRate);
  AddVoice(s, 0.0, 0.7, [&](double t) { return 0.1 * Hann(t, 0.7) * bp.Band(rng.Bipolar()); });
  Glide(s, 0.0, 0.4, 700.0, 1800.0, 0.3, 0.05, 0.12, 0.06);
  Echo echo(0.12, 0.35, 0.35, s.sampleRate);
  Room(s, 0.6, 0.4, 0.3, [&](double x) { return echo.Tick(x); });
  return s;
}

Signal PanelSlide(Rng& rng) {
  Signal s(0.45);
  Svf bp;
  AddVoice(s, 0.0, 0.38, [&](double t) {
    bp.Set(350.0 * std::pow(2500.0 / 350.0, std::min(t / 0.28, 1.0)), 1.3, s.sampleRate);
    return 0.9 * AttackDecay(t, 0.11, 0.08) * bp.Band(rng.Bipolar());
  });
  WoodBlock(s, 0.27, 650.0, 0.18);
  return s;
}

Signal ElementDelete(Rng& rng) {
  Signal s(0.38);
  Glide(s, 0.0, 0.35, 900.0, 170.0, 0.22, 0.004, 0.09, 0.7, 0.3);
  NoiseBurst(s, 0.0, 1500.0, 0.8, 0.01, 0.05, 0.25, rng);
  return s;
}

Signal ElementPut(Rng&) {
  Signal s(0.25);
  Glide(s, 0.0, 0.25, 320.0, 150.0, 0.03, 0.002, 0.05, 0.8);
  WoodBlock(s, 0.0, 900.0, 0.3);
  return s;
}

Signal ElementStartMove(Rng&) {
  Signal s(0.18);
  Glide(s, 0.0, 0.18, 520.0, 980.0, 0.07, 0.003, 0.04, 0.7, 0.25);
  Bell(s, 0.03, 1960.0, 0.08, 0.08);
  return s;
}

Signal ElementStartRotate(Rng& rng) {
  Signal s(0.26);
  for (int i = 0; i < 4; ++i) WoodBlock(s, 0.035 * i, 2200.0 + 200.0 * i, 0.6);
  Svf bp;
  bp.Set(1800.0, 3.0, s.sampleRate);
  AddVoice(s, 0.0, 0.16, [&](double t) { return 0.12 * Hann(t, 0.16) * bp.Band(rng.Bipolar()); });
  return s;
}

Signal MissionWindow(Rng& rng) {
  Signal s(1.5);
  EPiano(s, 0.0, MidiToHz(79), 0.5, 0.35);
  EPiano(s, 0.09, MidiToHz(84), 0.6, 0.35);
  Bell(s, 0.18, MidiToHz(88), 0.15, 0.6);
  NoiseBurst(s, 0.0, 2000.0, 0.8, 0.08, 0.15, 0.12, rng);
  Room(s, 0.6, 0.4, 0.3);
  return s;
}

Signal LevelWin(Rng& rng) {
  Signal s(2.6);
  const int run[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) Marimba(s, 0.07 * i, MidiToHz(run[i]), 0.6);
  const double hit = 0.36;
  for (int midi : {72, 76, 79}) PulseLead(s, hit, MidiToHz(midi), 0.75, 0.22);
  for (int midi : {60, 67, 72}) EPiano(s, hit, MidiToHz(midi), 0.9, 0.22);
  SoftBass(s, hit, MidiToHz(48), 0.9, 0.5);
  Kick(s, hit, 0.45);
  HiHat(s, hit, 0.25, true, rng);
  const int twinkles[] = {96, 98, 100, 103, 105, 108};  // C major pentatonic up high
  for (int i = 0; i < 10; ++i)
    Bell(s, rng.Range(0.45, 1.6), MidiToHz(twinkles[rng.Next() % 6]), 0.08, 0.3);
  Echo echo(0.16, 0.3, 0.25, s.sampleRate);
  Room(s, 0.6, 0.4, 0.3, [&](double x) { return echo.Tick(x); });
  return s;
}

Signal LevelFail(Rng&) {
  Signal s(2.0);
  const int notes[] = {67, 66, 65, 64};
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    const double len = last ? 0.75 : 0.24;
    const double hz = MidiToHz(notes[i]);
    const Adsr adsr{0.02, 0.1, 0.8, 0.12};
    Oscillator saw, lfo;
    Svf lp;
    AddVoice(s, 0.3 * i, len + adsr.release, [&](double t) {
      const double open = std::sin(kPi * std::min(t / len, 1.0));
      lp.Set(350.0 + 1700.0 * open, 2.0, s.sampleRate);
      double f = hz;
      if (last) {
        f *= 1.0 + 0.02 * std::clamp((t - 0.15) / 0.2, 0.0, 1.0) * lfo.Sine(6.0, s.sampleRate);
        f *= std::pow(2.0, -std::clamp((t - 0.45) / 0.3, 0.0, 1.0) / 12.0);
      }
      return 0.6 * adsr.At(t, len) * lp.Low(saw.Saw(f, s.sampleRate));
    });
  }
  Room(s, 0.4, 0.5, 0.18);
  return s;
}

// ---- Machine parts ----------------------------------------------------------------------

Signal GlassBreak(Rng& rng) {
  Signal s(1.2);
  NoiseBurst(s, 0.0, 3500.0, 0.5, 0.0005, 0.02, 1.0, rng);
  NoiseBurst(s, 0.0, 7000.0, 0.7, 0.0005, 0.04, 0.35, rng);
  Modal(s, 0.0, 180.0, {{1.0, 0.5, 0.03}}, 1.0);
  for (int i = 0; i < 45; ++i) {
    const double u = rng.Uniform();
    const double at = 0.01 + 0.7 * u * u;  // dense at first, thinning out
    const double hz = rng.Range(2200.0, 6000.0);
    const double tau = rng.Range(0.02, 0.09);
    const double v = 0.28 * (1.0 - at / 0.9) * rng.Range(0.5, 1.0);
    Modal(s, at, hz, {{1.0, 1.0, tau}, {2.32, 0.5, tau * 0.6}, {4.25, 0.25, tau * 0.3}}, v);
    if (i % 3 == 0) NoiseBurst(s, at, 6000.0, 0.8, 0.0003, 0.004, v * 0.8, rng);
  }
  Room(s, 0.35, 0.3, 0.15);
  return s;
}

Signal BalloonPop(Rng& rng) {
  Signal s(0.45);
  NoiseBurst(s, 0.0, 2500.0, 0.4, 0.0003, 0.018, 1.2, rng);
  NoiseBurst(s, 0.0, 900.0, 0.6, 0.0003, 0.03, 0.6, rng);
  Glide(s, 0.0, 0.3, 140.0, 95.0, 0.04, 0.001, 0.05, 0.6);
  Room(s, 0.3, 0.4, 0.2);
  return s;
}

Signal HamsterRun(Rng& rng) {
  const double period = 2.0;
  Signal s(period + 0.5);
  for (int i = 0; i < 24; ++i) {
    const double at = i / 12.0 + rng.Range(-0.008, 0.008);
    const double v = (i % 2 ? 0.4 : 0.55) * rng.Range(0.8, 1.0);
    NoiseBurst(s, std::max(0.0, at), 3200.0, 1.2, 0.001, 0.006, v, rng);
    WoodBlock(s, std::max(0.0, at), 1100.0 + rng.Range(-100.0, 100.0), 0.12);
  }
  for (int i = 0; i < 16; ++i) WoodBlock(s, i / 8.0 + 0.03, 2500.0, 0.05);
  for (double at : {0.3, 1.3}) {
    Oscillator lfo;
    double phase = 0;
    AddVoice(s, at, 0.12, [&](double t) {
      phase += kTwoPi * 2100.0 * (1.0 + 0.01 * lfo.Sine(30.0, s.sampleRate)) / s.sampleRate;
      return 0.06 * Hann(t, 0.12) * std::sin(phase);
    });
  }
  const size_t n = s.Index(period);
  FoldTail(s.samples, n);
  std::vector<float> rumble = LoopNoise(n, rng);
  Svf lp;
  lp.Set(180.0, 0.7, s.sampleRate);
  ProcessLoop(rumble, [&](double x) { return lp.Low(x); });
  AddInto(s.samples, rumble, 0, 0.5);
  return s;
}

Signal FanHum(Rng& rng) {
  const double period = 2.0;  // every frequency below is a multiple of 1 / period
  Signal s(period);
  const size_t n = s.samples.size();
  std::vector<float> air = LoopNoise(n, rng);
  Svf bp, lp;
  bp.Set(700.0, 0.7, s.sampleRate);
  lp.Set(2500.0, 0.7, s.sampleRate);
  ProcessLoop(air, [&](double x) { return lp.Low(bp.Band(x)); });
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / s.sampleRate;
    const double w = kTwoPi * 120.0 * t;
    const double motor =
        std::sin(w) + 0.45 * std::sin(2 * w) + 0.25 * std::sin(3 * w) + 0.12 * std::sin(4 * w);
    const double beat = 1.0 + 0.08 * std::sin(kTwoPi * 1.0 * t);
    const double blades = 1.0 + 0.35 * std::sin(kTwoPi * 24.0 * t);
    s.samples[i] = static_cast<float>(0.35 * motor * beat + 0.9 * air[i] * blades);
  }
  return s;
}

Signal BellowsGust(Rng& rng) {
  Signal s(1.0);
  Svf lp, bp;
  bp.Set(1800.0, 4.0, s.sampleRate);
  AddVoice(s, 0.03, 0.95, [&](double t) {
    lp.Set(300.0 + 1400.0 * Hann(t, 0.8), 0.8, s.sampleRate);
    const double n = rng.Bipolar();
    return AttackDecay(t, 0.12, 0.22) * (0.9 * lp.Low(n) + 0.05 * bp.Band(n));
  });
  Modal(s, 0.0, 90.0, {{1.0, 0.5, 0.06}}, 1.0);
  WoodBlock(s, 0.0, 500.0, 0.2);
  return s;
}

Signal ScissorsSnip(Rng& rng) {
  Signal s(0.35);
  NoiseBurst(s, 0.0, 6000.0, 0.8, 0.0003, 0.012, 0.8, rng);
  Modal(s, 0.0, 3100.0, {{1.0, 0.5, 0.03}, {1.52, 0.4, 0.02}, {2.23, 0.3, 0.012}}, 0.5);
  NoiseBurst(s, 0.075, 4500.0, 0.6, 0.0003, 0.02, 1.0, rng);
  Modal(s, 0.075, 2600.0, {{1.0, 0.5, 0.04}, {1.52, 0.4, 0.025}, {2.23, 0.3, 0.015}}, 0.6);
  return s;
}

Signal ScalesClank(Rng& rng) {
  Signal s(1.3);
  Modal(s, 0.0, 430.0,
        {{1.0, 1.0, 0.5},
         {2.76, 0.6, 0.3},
         {5.40, 0.4, 0.18},
         {8.93, 0.25, 0.1},
         {13.34, 0.12, 0.06}},
        0.7);
  NoiseBurst(s, 0.0, 3000.0, 0.5, 0.0003, 0.006, 0.7, rng);
  Modal(s, 0.09, 610.0, {{1.0, 1.0, 0.12}, {2.76, 0.5, 0.07}, {5.40, 0.3, 0.04}}, 0.25);
  Modal(s, 0.16, 1250.0, {{1.0, 1.0, 0.04}, {2.3, 0.4, 0.02}}, 0.15);
  Room(s, 0.4, 0.4, 0.15);
  return s;
}

Signal TrampolineSpring(Rng& rng) {
  Signal s(0.9);
  double phase = 0;
  const double dt = 1.0 / s.sampleRate;
  AddVoice(s, 0.0, 0.9, [&](double t) {
    const double f = 150.0 * (1.0 + 0.9 * std::exp(-t / 0.05)) *
                     (1.0 + 0.06 * std::sin(kTwoPi * 11.0 * t) * std::exp(-t / 0.35));
    phase = std::fmod(phase + kTwoPi * f * dt, kTwoPi);
    const double v = std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase);
    return 0.7 * AttackDecay(t, 0.002, 0.22) * v;
  });
  NoiseBurst(s, 0.0, 400.0, 0.7, 0.0005, 0.015, 0.5, rng);
  Modal(s, 0.0, 1900.0, {{1.0, 0.15, 0.1}}, 1.0);
  return s;
}

Signal MagnetHum(Rng& rng) {
  const double period = 2.0;  // every frequency below is a multiple of 1 / period
  Signal s(period);
  const size_t n = s.samples.size();
  std::vector<float> crackle = LoopNoise(n, rng);
  Svf hp;
  hp.Set(6000.0, 0.7, s.sampleRate);
  ProcessLoop(crackle, [&](double x) { return hp.High(x); });
  static constexpr Partial kHum[] = {{1, 1.0, 0}, {2, 0.6, 0},  {3, 0.35, 0},
                                     {4, 0.2, 0}, {5, 0.12, 0}, {7, 0.08, 0}};
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / s.sampleRate;
    double hum = 0;
    for (const Partial& p : kHum) hum += p.gain * std::sin(kTwoPi * 100.0 * p.ratio * t);
    const double tremolo = 1.0 + 0.12 * std::sin(kTwoPi * 2.0 * t);
    // 1500 Hz with +-8 Hz of vibrato at 0.5 Hz, phase integrated exactly.
    const double shimmer = std::sin(kTwoPi * 1500.0 * t - (8.0 / 0.5) * std::cos(kTwoPi * 0.5 * t));
    s.samples[i] = static_cast<float>(0.3 * hum * tremolo + 0.06 * shimmer + 0.006 * crackle[i]);
  }
  return s;
}

Signal BallKnock(Rng& rng) {
  Signal s(0.3);
  Modal(s, 0.0, 620.0, {{1.0, 1.0, 0.05}, {2.3, 0.45, 0.025}, {3.9, 0.2, 0.012}}, 0.8);
  NoiseBurst(s, 0.0, 2500.0, 0.6, 0.0003, 0.003, 0.5, rng);
  Modal(s, 0.0, 150.0, {{1.0, 0.6, 0.035}}, 1.0);
  return s;
}

Signal RopeSnap(Rng& rng) {
  Signal s(0.5);
  NoiseBurst(s, 0.0, 2500.0, 0.4, 0.0002, 0.006, 1.2, rng);
  NoiseBurst(s, 0.0, 6000.0, 0.6, 0.0002, 0.01, 0.6, rng);
  Pluck(s, 0.002, 196.0, 0.5, rng, 0.18);
  Glide(s, 0.0, 0.4, 260.0, 150.0, 0.12, 0.002, 0.06, 0.35);
  for (int i = 0; i < 6; ++i)
    NoiseBurst(s, rng.Range(0.005, 0.06), 4000.0, 1.0, 0.0002, 0.002, 0.2, rng);
  return s;
}

Signal ButtonClick(Rng& rng) {
  Signal s(0.09);
  Modal(s, 0.0, 2100.0, {{1.0, 1.0, 0.008}, {1.6, 0.5, 0.005}}, 0.7);
  Modal(s, 0.0, 520.0, {{1.0, 0.5, 0.015}}, 1.0);
  NoiseBurst(s, 0.0, 5000.0, 0.7, 0.0002, 0.0015, 0.3, rng);
  return s;
}

Signal BuildMusic(Rng&) {
  return RenderBuildMusic();
}
Signal RunMusic(Rng&) {
  return RenderRunMusic();
}

}  // namespace

const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = {
      {"sfx_end_of_time", false, 0.20, EndOfTime},
      {"sfx_wrong_position", false, 0.22, WrongPosition},
      {"sfx_hint", false, 0.20, Hint},
      {"sfx_panel_slide", false, 0.18, PanelSlide},
      {"sfx_element_delete", false, 0.20, ElementDelete},
      {"sfx_element_put", false, 0.24, ElementPut},
      {"sfx_element_start_move", false, 0.18, ElementStartMove},
      {"sfx_element_start_rotate", false, 0.18, ElementStartRotate},
      {"sfx_mission_window", false, 0.18, MissionWindow},
      {"sfx_level_win", false, 0.24, LevelWin},
      {"sfx_level_fail", false, 0.22, LevelFail},
      {"glass_break", false, 0.22, GlassBreak},
      {"balloon_pop", false, 0.28, BalloonPop},
      {"hamster_run", true, 0.12, HamsterRun},
      {"fan_hum", true, 0.12, FanHum},
      {"bellows_gust", false, 0.22, BellowsGust},
      {"scissors_snip", false, 0.20, ScissorsSnip},
      {"scales_clank", false, 0.22, ScalesClank},
      {"trampoline_spring", false, 0.25, TrampolineSpring},
      {"magnet_hum", true, 0.12, MagnetHum},
      {"ball_knock", false, 0.25, BallKnock},
      {"rope_snap", false, 0.24, RopeSnap},
      {"button_click", false, 0.18, ButtonClick},
      {"music_build", true, 0.19, BuildMusic},
      {"music_run", true, 0.18, RunMusic},
  };
  return recipes;
}

const Recipe* FindRecipe(std::string_view name) {
  for (const Recipe& r : Recipes())
    if (r.name == name) return &r;
  return nullptr;
}

Signal RenderClip(const Recipe& recipe) {
  Rng rng(SeedFromName(recipe.name));
  Signal s = recipe.render(rng);
  const std::string name(recipe.name);
  if (s.samples.empty()) throw std::runtime_error(name + ": rendered no samples");
  for (float x : s.samples)
    if (!std::isfinite(x)) throw std::runtime_error(name + ": rendered a non-finite sample");

  OnePole dc;
  dc.Set(20.0, s.sampleRate);
  if (recipe.loop)
    ProcessLoop(s.samples, [&](double x) { return dc.High(x); });
  else
    ProcessOnce(s.samples, [&](double x) { return dc.High(x); });

  const double loudness = ShortTermLoudness(s.samples, s.sampleRate);
  if (loudness <= 1e-9) throw std::runtime_error(name + ": rendered silence");
  Scale(s.samples, recipe.loudness / loudness);
  if (PeakOf(s.samples) > kPeakCeiling) SoftLimit(s.samples, 0.7);
  const double peak = PeakOf(s.samples);
  if (peak > kPeakCeiling) Scale(s.samples, kPeakCeiling / peak);

  if (!recipe.loop) {
    const double fadeOut = std::min(0.015, 0.1 * s.Seconds());
    FadeEdges(s, 0.001, fadeOut);
  }
  return s;
}

}  // namespace sfxgen
