// Pictures of many things at once, for reviewing the game's look: every level on one contact
// sheet, and every part kind on one screen at the size a player sees it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace mechanova {

// Each level as the player first sees it, numbered, in level order, `columns` to a row.
// 0 when every level could be built (the sheet is written either way).
int DrawLevelSheet(const std::vector<std::string>& files, const std::string& png, bool hints,
                   int columns, std::ostream& out);
// Every part kind of the catalogue on one play area, each named, at the game's own scale.
int DrawPartsSheet(const std::string& png, std::ostream& out);

}  // namespace mechanova
