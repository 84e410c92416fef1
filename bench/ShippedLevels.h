// The shipped level with the most parts, for the level benchmarks.
#pragma once

#include <utility>

#include <cstdio>
#include <optional>

#include "content/play/LevelRun.h"
#include "src/level/BuiltInLevels.h"
#include "src/level/LevelText.h"
#include "src/level/LevelsDataManager.h"

namespace bench_levels {

// Its number (0 when no level ships) and its record.
inline std::pair<int, mechanova::LevelData> Heaviest() {
  std::pair<int, mechanova::LevelData> best{0, {}};
  const int last = mechanova::LastBuiltInLevel();
  for (int n = 1; n <= last; ++n) {
    mechanova::LevelResult level = mechanova::LevelsDataManager::LoadFromResources(n);
    if (!level.Ok()) continue;
    if (best.first == 0 || level.Level->LevelObjects.size() >= best.second.LevelObjects.size()) {
      best = {n, *level.Level};
    }
  }
  return best;
}

// The heaviest level with its solution in place, run to the end of its time; none (and a line
// saying so) when no level ships.
struct BenchRun {
  int number = 0;
  mechanova::LevelData level;
  mechanova::LevelRunOptions options;
};
inline std::optional<BenchRun> HeaviestSolvedRun() {
  auto [number, level] = Heaviest();
  if (number == 0) {
    std::printf("no shipped level\n");
    return std::nullopt;
  }
  BenchRun run{number, level, {}};
  run.options.LevelNumber = number;
  run.options.Hints = true;
  run.options.RunToTheEnd = true;
  run.options.Seconds = level.LevelTime > 0 ? level.LevelTime : 60;
  return run;
}

}  // namespace bench_levels
