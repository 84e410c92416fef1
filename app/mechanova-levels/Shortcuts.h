// Shortcuts a designer tried on a level: other placements of its toolbox parts that must not
// win. One per line, "L7: what was tried = Key x y degrees [flip] [to=#n|to=ID], Key ...";
// `flip` mirrors the part, `to=` ties its rope or belt to the n-th placement of the line or to
// the level's part whose ObjectID starts with ID. "#" starts a comment.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "src/level/LevelData.h"

namespace mechanova {

struct ShortcutPlacement {
  std::string Key;
  float X = 0.0f, Y = 0.0f, Degrees = 0.0f;
  bool Flip = false;
  std::string ConnectTo;  // "#2" or an ObjectID prefix; "" for none
};

struct Shortcut {
  std::string What;
  std::vector<ShortcutPlacement> Parts;
};

struct ShortcutBook {
  std::map<int, std::vector<Shortcut>> ByLevel;
  std::string Error;  // "line 4: ..." when the text is broken
};

ShortcutBook ParseShortcuts(const std::string& text);

// The level with its solution parts replaced by the shortcut's, or "" and `error` set when the
// shortcut uses more of a kind than the toolbox holds or ties to a part that is not there.
bool ApplyShortcut(const LevelData& level, const Shortcut& shortcut, LevelData& out,
                   std::string& error);

}  // namespace mechanova
