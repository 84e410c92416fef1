/*
 * Reads the shortcut text into a book keyed by level number, and builds the level variant that a
 * shortcut describes. ParseShortcuts takes the text line by line and stops at the first bad one.
 * ApplyShortcut works later on a single level: it checks the parts against the toolbox, places
 * them, and only then resolves the ties between them.
 */
#include "app/mechanova-levels/Shortcuts.h"

#include <map>
#include <sstream>

#include "engine/platform/Guid.h"

namespace mechanova {
namespace {

// Includes '\r', so a text with Windows line endings reads the same. A text of nothing but blanks
// gives "".
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Reads "Ball 1.5 2 0 flip to=#2": key and three numbers in fixed order, then the optional words
// in either order. An unknown word or a bare "to=" is refused.
bool ParsePlacement(const std::string& text, ShortcutPlacement& placement) {
  std::istringstream words(text);
  if (!(words >> placement.Key >> placement.X >> placement.Y >> placement.Degrees)) return false;
  std::string word;
  while (words >> word) {
    if (word == "flip") {
      placement.Flip = true;
    } else if (word.rfind("to=", 0) == 0 && word.size() > 3) {
      placement.ConnectTo = word.substr(3);
    } else {
      return false;
    }
  }
  return true;
}

// A comment starts at a '#' that opens the line or follows a space, so "to=#2" stays a
// placement's reference.
std::string WithoutComment(const std::string& line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
      return line.substr(0, i);
    }
  }
  return line;
}

}  // namespace

ShortcutBook ParseShortcuts(const std::string& text) {
  ShortcutBook book;
  std::istringstream lines(text);
  std::string line;
  // Counts in the loop header, so blank and comment lines are numbered too and an error names the
  // line an editor shows.
  for (int number = 1; std::getline(lines, line); ++number) {
    line = Trim(WithoutComment(line));
    if (line.empty()) continue;
    const auto colon = line.find(':');
    // Searched from the colon on, so the first '=' ends the description and those in "to=" stay
    // with the placements.
    const auto equals = line.find('=', colon == std::string::npos ? 0 : colon);
    int level = 0;
    // The order of tests matters: once line[0] is known to be 'L' the colon is at 1 or later, so
    // `colon - 1` cannot wrap. "L7:" has its colon at 2 and yields "7".
    if (colon == std::string::npos || equals == std::string::npos || line[0] != 'L' ||
        !(std::istringstream(line.substr(1, colon - 1)) >> level) || level < 1) {
      book.Error = "line " + std::to_string(number) + ": expected \"Ln: what = placements\"";
      return book;
    }
    Shortcut shortcut;
    shortcut.What = Trim(line.substr(colon + 1, equals - colon - 1));
    std::istringstream parts(line.substr(equals + 1));
    std::string part;
    while (std::getline(parts, part, ',')) {
      ShortcutPlacement placement;
      if (!ParsePlacement(part, placement)) {
        book.Error = "line " + std::to_string(number) + ": cannot read \"" + Trim(part) + "\"";
        return book;
      }
      shortcut.Parts.push_back(placement);
    }
    book.ByLevel[level].push_back(std::move(shortcut));
  }
  return book;
}

bool ApplyShortcut(const LevelData& level, const Shortcut& shortcut, LevelData& out,
                   std::string& error) {
  out = level;
  std::erase_if(out.LevelObjects, [](const LevelDataObject& part) { return part.IsCartObject; });
  // Summed, because a toolbox may list the same kind in more than one entry.
  std::map<std::string, int> left;
  for (const CartDataObject& cart : level.CartObjects) left[cart.ObjectKey] += cart.Amount;
  std::vector<std::string> ids;
  for (const ShortcutPlacement& placement : shortcut.Parts) {
    // A kind the toolbox lacks starts at 0 and drops to -1 at once; with two in the box, the third
    // placement fails.
    if (--left[placement.Key] < 0) {
      error = "the toolbox has not enough " + placement.Key;
      return false;
    }
    LevelDataObject part;
    part.ObjectKey = placement.Key;
    part.Position = {placement.X, placement.Y, 0.0f};
    part.Rotation = {0.0f, placement.Flip ? 180.0f : 0.0f, placement.Degrees};
    part.ObjectID = engine::Guid::NewGuid();
    // Marks the part as a solution part, like those removed above, so it is placed when the
    // variant is played with hints.
    part.IsCartObject = true;
    ids.push_back(part.ObjectID);
    out.LevelObjects.push_back(std::move(part));
  }
  // The new parts sit at the end: with 6 kept and 3 added, `first` is 6 and placement #2 has index
  // 7. Ties wait for this second pass so that a placement can refer to a later one.
  const size_t first = out.LevelObjects.size() - shortcut.Parts.size();
  for (size_t i = 0; i < shortcut.Parts.size(); ++i) {
    const std::string& to = shortcut.Parts[i].ConnectTo;
    if (to.empty()) continue;
    std::string target;
    if (to[0] == '#') {
      const size_t n = static_cast<size_t>(std::atoi(to.c_str() + 1));
      // Counted from 1. atoi gives 0 for text that is no number, and a negative number becomes
      // huge as size_t, so both fail this range test and leave `target` empty.
      if (n >= 1 && n <= ids.size()) target = ids[n - 1];
    } else {
      for (const LevelDataObject& part : level.LevelObjects) {
        if (!part.IsCartObject && part.ObjectID.rfind(to, 0) == 0) target = part.ObjectID;
      }
    }
    if (target.empty()) {
      error = "no part " + to + " to tie " + shortcut.Parts[i].Key + " to";
      return false;
    }
    out.LevelObjects[first + i].ConnectedObjectID = target;
  }
  return true;
}

}  // namespace mechanova
