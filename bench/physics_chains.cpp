// Steps the chain stress scene (ten loaded 50-link ropes and a driven 150-link belt) for 1000
// physics ticks through the engine and straight through Box2D with the same bodies, joints
// and step settings, alternating the two tick by tick, and prints per-tick times for both.
// Then it measures what one physics step of the scene costs through the engine with today's
// settings against the settings chains were held with before their links were filtered
// (8 sub-steps, every link pair left to Box2D), run after run, with the largest gap of each.
// The last lines are "chain-ms-per-step: X" and "engine-vs-raw: R", R = engine time / raw
// time.
//   bench_physics_chains            the comparison
//   bench_physics_chains --sweep    stretch and cost of the chains for a table of settings
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/TestHost.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Log.h"
#include "tests/engine/physics/StressScene.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kTicks = 1000;
constexpr float kTick = 0.02f;

double Micros(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

struct Gaps {
  float rope = 0.0f;
  float belt = 0.0f;
  bool inside = true;
  double microsPerTick = 0.0;
};

Gaps RunRaw(const stress_scene::Layout& layout, int ticks) {
  stress_scene::RawScene raw = stress_scene::BuildRaw(layout);
  Gaps gaps;
  Clock::duration spent{};
  for (int t = 0; t < ticks; ++t) {
    auto start = Clock::now();
    raw.Step(kTick);
    spent += Clock::now() - start;
    for (size_t j = 0; j < raw.joints.size(); ++j) {
      if (raw.spacing[j] <= 0.0f) continue;
      b2Vec2 d = raw.joints[j]->GetAnchorA() - raw.joints[j]->GetAnchorB();
      float& worst = raw.spacing[j] < 0.15f ? gaps.rope : gaps.belt;
      worst = std::max(worst, d.Length() / raw.spacing[j]);
    }
    gaps.inside = gaps.inside && raw.AllInside();
  }
  gaps.microsPerTick = Micros(spent) / ticks;
  return gaps;
}

// The scene with no link known to the contact filter: every pair is Box2D's to handle.
stress_scene::Layout Unfiltered(stress_scene::Layout layout) {
  for (auto& body : layout.bodies) body.link = -1;
  return layout;
}

struct EngineRun {
  double msPerStep = 0.0;
  float gap = 0.0f;
  bool inside = true;
};

EngineRun RunEngine(const stress_scene::Layout& layout, int subSteps, int ticks) {
  engine::TestHost host(kTick);
  engine::Physics2D::SetSubSteps(subSteps);
  stress_scene::EngineScene scene = stress_scene::BuildEngine(layout);
  host.Step();
  EngineRun run;
  Clock::duration spent{};
  for (int t = 0; t < ticks; ++t) {
    auto start = Clock::now();
    host.Step();
    spent += Clock::now() - start;
    run.gap = std::max(run.gap, scene.MaxGapRatioOfBodies());
    run.inside = run.inside && scene.AllInside(50);
  }
  run.msPerStep = Micros(spent) / 1000.0 / ticks;
  return run;
}

void Sweep() {
  std::printf("%-8s %-6s %-6s %-12s %-12s %-8s %-10s\n", "substeps", "vel", "pos", "rope gap %",
              "belt gap %", "inside", "us/tick");
  stress_scene::Layout layout = stress_scene::Build();
  for (int sub : {1, 2, 4, 5, 6, 7, 8, 10}) {
    for (int vel : {8, 12}) {
      for (int pos : {3}) {
        engine::Physics2D::SetSubSteps(sub);
        engine::Physics2D::SetVelocityIterations(vel);
        engine::Physics2D::SetPositionIterations(pos);
        Gaps g = RunRaw(layout, 500);
        std::printf("%-8d %-6d %-6d %-12.2f %-12.2f %-8s %-10.0f\n", sub, vel, pos, 100.0 * g.rope,
                    100.0 * g.belt, g.inside ? "yes" : "NO", g.microsPerTick);
      }
    }
  }
  engine::Physics2D::ResetToDefaults();
  std::printf("\nwith the defaults, by the load at the rope ends (in link masses):\n");
  std::printf("%-8s %-12s %-8s\n", "load", "rope gap %", "inside");
  for (float ratio : {1.0f, 5.0f, 10.0f, 20.0f, 50.0f, 100.0f}) {
    Gaps g = RunRaw(stress_scene::Build(ratio), 500);
    std::printf("%-8.0f %-12.2f %-8s\n", ratio, 100.0 * g.rope, g.inside ? "yes" : "NO");
  }
  engine::Physics2D::ResetToDefaults();
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetEcho(false);
  if (argc > 1 && std::strcmp(argv[1], "--sweep") == 0) {
    Sweep();
    return 0;
  }
  engine::Physics2D::ResetToDefaults();
  stress_scene::Layout layout = stress_scene::Build();
  engine::TestHost host(kTick);
  stress_scene::EngineScene scene = stress_scene::BuildEngine(layout);
  stress_scene::RawScene raw = stress_scene::BuildRaw(layout);
  host.Step();  // starts the components; the first tick runs here

  std::vector<double> engineTimes, rawTimes;
  float engineGap = 0.0f, rawGap = 0.0f;
  bool inside = true;
  for (int t = 0; t < kTicks; ++t) {
    auto a = Clock::now();
    host.Step();
    auto b = Clock::now();
    raw.Step(kTick);
    auto c = Clock::now();
    engineTimes.push_back(Micros(b - a));
    rawTimes.push_back(Micros(c - b));
    engineGap = std::max(engineGap, scene.MaxGapRatio());
    rawGap = std::max(rawGap, raw.MaxGapRatio());
    inside = inside && scene.AllInside() && raw.AllInside();
  }
  double engineSum = 0, rawSum = 0;
  for (double v : engineTimes) engineSum += v;
  for (double v : rawTimes) rawSum += v;
  std::printf("chain stress scene: %zu bodies, %zu joints, %d sub-steps, %d/%d iterations\n",
              layout.bodies.size(), layout.joints.size(), engine::Physics2D::SubSteps(),
              engine::Physics2D::VelocityIterations(), engine::Physics2D::PositionIterations());
  std::printf("engine: median %.0f us, p99 %.0f us per tick; %.1fx real time\n",
              Percentile(engineTimes, 0.5), Percentile(engineTimes, 0.99),
              kTicks * kTick * 1e6 / engineSum);
  std::printf("raw:    median %.0f us, p99 %.0f us per tick; %.1fx real time\n",
              Percentile(rawTimes, 0.5), Percentile(rawTimes, 0.99), kTicks * kTick * 1e6 / rawSum);
  std::printf(
      "largest joint gap over the run: engine %.2f %%, raw %.2f %% of the link spacing; %s\n",
      100.0f * engineGap, 100.0f * rawGap,
      inside ? "every body stayed in the scene" : "A BODY LEFT THE SCENE");

  // Today's settings against the old ones, three runs each, alternating; the best of each.
  const int defaultSubSteps = engine::Physics2D::kDefaultSubSteps;
  const stress_scene::Layout unfiltered = Unfiltered(layout);
  EngineRun now{1e9, 0.0f, true}, before{1e9, 0.0f, true};
  for (int round = 0; round < 3; ++round) {
    EngineRun a = RunEngine(layout, defaultSubSteps, 500);
    EngineRun b = RunEngine(unfiltered, 8, 500);
    now = {std::min(now.msPerStep, a.msPerStep), std::max(now.gap, a.gap), now.inside && a.inside};
    before = {std::min(before.msPerStep, b.msPerStep), std::max(before.gap, b.gap),
              before.inside && b.inside};
  }
  engine::Physics2D::ResetToDefaults();
  std::printf(
      "chains now: %d sub-steps, neighbour links filtered: %.3f ms per step, largest gap "
      "%.2f %%%s\n",
      defaultSubSteps, now.msPerStep, 100.0f * now.gap, now.inside ? "" : ", A BODY LEFT");
  std::printf("chains before: 8 sub-steps, unfiltered: %.3f ms per step, largest gap %.2f %%%s\n",
              before.msPerStep, 100.0f * before.gap, before.inside ? "" : ", A BODY LEFT");
  std::printf("chain cost against before: %.2fx\n", now.msPerStep / before.msPerStep);
  std::printf("largest gap: %.2f %%\n", 100.0f * now.gap);
  std::printf("chain-ms-per-step: %.3f\n", now.msPerStep);
  std::printf("engine-vs-raw: %.3f\n", engineSum / rawSum);
  return 0;
}
