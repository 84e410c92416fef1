// The ropes and belts of a level that have a solution part at one end, tied as a player ties
// them with the connect handle (the builder ties only the fixed parts' own links).
#pragma once

#include <vector>

#include "src/level/LevelData.h"

namespace mechanova {

class BaseObject;

// `parts` are the built parts to tie, found by their ObjectID.
void TieHintLinks(const LevelData& level, const std::vector<BaseObject*>& parts);

}  // namespace mechanova
