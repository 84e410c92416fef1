/*
 * Finds the last built-in level by probing numbers upward from 1.
 */
#include "src/level/BuiltInLevels.h"

#include "engine/platform/TextResources.h"
#include "src/level/LevelsDataManager.h"

namespace mechanova {

int LastBuiltInLevel() {
  // With texts for 1, 2 and 4 the result is 2.
  int level = 0;
  while (engine::TextResources::Exists(LevelsDataManager::ResourcePath(level + 1))) ++level;
  return level;
}

bool IsLevelOffered(int levelNumber) {
  return levelNumber >= 1 && levelNumber <= LastBuiltInLevel();
}

}  // namespace mechanova
