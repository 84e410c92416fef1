// Checks of level texts for the designers' tool: does the text parse as a level, and does it
// keep the rules the level builder relies on (unique part identities, connections to parts of
// the same level).
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace mechanova {

struct LevelCheck {
  bool Valid = false;
  // "OK: 12 parts, 3 toolbox entries" or "error: <what and where>".
  std::string Summary;
};

LevelCheck CheckLevelText(std::string_view text);
LevelCheck CheckLevelFile(const std::string& path);

// One line per file, "<file>: <summary>"; 0 when every file is valid, 1 otherwise.
int ValidateLevelFiles(const std::vector<std::string>& files, std::ostream& out);

}  // namespace mechanova
