// Checks of level texts for the designers' tool: does the text parse as a level, and does it
// keep the rules the level builder relies on (unique part identities, connections to parts of
// the same level, keys that name catalogue entries). Stricter than the game's reader, which
// passes over what is reported here: members named twice, unknown or misspelt members, null
// members, toolbox entries without a key, a negative time.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "src/level/LevelData.h"

namespace mechanova {

struct LevelCheck {
  bool Valid = false;
  // "OK: 12 parts, 3 toolbox entries" or "error: <what and where>[ (and N more problems)]".
  std::string Summary;
};

// With an empty catalogue, keys are not checked against one.
LevelCheck CheckLevelText(std::string_view text, std::span<const LevelObject> catalogue = {});
LevelCheck CheckLevelFile(const std::string& path, std::span<const LevelObject> catalogue = {});

// One line per file, "<file>: <summary>"; a folder stands for its .txt and .json files. 0 when
// every file is valid, 1 otherwise.
int ValidateLevelFiles(const std::vector<std::string>& files, std::ostream& out,
                       std::span<const LevelObject> catalogue = {});

}  // namespace mechanova
