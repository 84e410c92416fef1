// The heaviest shipped level for the level benchmarks: the one whose solution runs slowest,
// found by running every level's solution briefly. Part counts mislead: a few rope or belt
// links outweigh many resting blocks.
#pragma once

#include <chrono>
#include <cstdio>
#include <optional>

#include "content/play/LevelRun.h"
#include "src/level/BuiltInLevels.h"
#include "src/level/LevelText.h"
#include "src/level/LevelsDataManager.h"

namespace bench_levels {

// The heaviest level with its solution in place, run to the end of its time; none (and a line
// saying so) when no level ships.
struct BenchRun {
  int number = 0;
  mechanova::LevelData level;
  mechanova::LevelRunOptions options;
};

inline BenchRun SolvedRun(int number, const mechanova::LevelData& level) {
  BenchRun run{number, level, {}};
  run.options.LevelNumber = number;
  run.options.Hints = true;
  run.options.RunToTheEnd = true;
  run.options.Seconds = level.LevelTime > 0 ? level.LevelTime : 60;
  return run;
}

// Wall seconds per simulated second over the first seconds of the solution's run, where the
// machine moves most.
inline double CostOf(const BenchRun& run) {
  constexpr double kProbeSeconds = 4.0;
  mechanova::LevelRunOptions probe = run.options;
  probe.Seconds = kProbeSeconds;
  auto start = std::chrono::steady_clock::now();
  mechanova::LevelRunResult result = mechanova::RunLevel(run.level, probe);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result.Simulated > 0.0 ? wall / result.Simulated : 0.0;
}

inline std::optional<BenchRun> HeaviestSolvedRun() {
  std::optional<BenchRun> heaviest;
  double highest = -1.0;
  const int last = mechanova::LastBuiltInLevel();
  bool warm = false;
  for (int n = 1; n <= last; ++n) {
    mechanova::LevelResult level = mechanova::LevelsDataManager::LoadFromResources(n);
    if (!level.Ok()) continue;
    BenchRun run = SolvedRun(n, *level.Level);
    // The first run loads the templates, sprites and sounds for all.
    if (!warm) warm = CostOf(run) >= 0.0;
    const double cost = CostOf(run);
    if (cost > highest) {
      highest = cost;
      heaviest = std::move(run);
    }
  }
  if (!heaviest) std::printf("no shipped level\n");
  return heaviest;
}

}  // namespace bench_levels
