// Which levels ship with the game: the built-in texts "Levels/L1", "Levels/L2", ... up to the
// first number without one. Levels past the last are not offered.
#pragma once

namespace mechanova {

// The number of the last built-in level (0 when there is none).
int LastBuiltInLevel();
bool IsLevelOffered(int levelNumber);

}  // namespace mechanova
