// The shipped level with the most parts, for the level benchmarks.
#pragma once

#include <utility>

#include "engine/platform/TextResources.h"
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

}  // namespace bench_levels
