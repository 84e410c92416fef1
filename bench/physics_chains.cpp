// Steps the chain stress scene (ten loaded 50-link ropes and a driven 150-link belt) for 1000
// physics ticks through the engine and straight through Box2D with the same bodies, joints
// and step settings, alternating the two tick by tick, and prints per-tick times for both.
// The last line is "engine-vs-raw: R", R = engine time / raw time.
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

void Sweep() {
  std::printf("%-8s %-6s %-6s %-12s %-12s %-8s %-10s\n", "substeps", "vel", "pos", "rope gap %",
              "belt gap %", "inside", "us/tick");
  stress_scene::Layout layout = stress_scene::Build();
  for (int sub : {1, 2, 4, 6, 8, 10}) {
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
              layout.bodies.size(), layout.joints.size(), engine::Physics2D::subSteps(),
              engine::Physics2D::velocityIterations(), engine::Physics2D::positionIterations());
  std::printf("engine: median %.0f us, p99 %.0f us per tick; %.1fx real time\n",
              Percentile(engineTimes, 0.5), Percentile(engineTimes, 0.99),
              kTicks * kTick * 1e6 / engineSum);
  std::printf("raw:    median %.0f us, p99 %.0f us per tick; %.1fx real time\n",
              Percentile(rawTimes, 0.5), Percentile(rawTimes, 0.99), kTicks * kTick * 1e6 / rawSum);
  std::printf(
      "largest joint gap over the run: engine %.2f %%, raw %.2f %% of the link spacing; %s\n",
      100.0f * engineGap, 100.0f * rawGap,
      inside ? "every body stayed in the scene" : "A BODY LEFT THE SCENE");
  std::printf("engine-vs-raw: %.3f\n", engineSum / rawSum);
  return 0;
}
