// The tool's play commands. Each prints one line per level file and returns the exit status.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace mechanova {

struct RunCommand {
  std::vector<std::string> files;
  bool hints = false;
  double seconds = 0.0;  // 0: each level's own time
  std::string expect = "won";
};

// 0 when every level was decided as `expect` says.
int RunLevels(const RunCommand& command, std::ostream& out);
// 0 when the picture was written of a level that could be built.
int RenderLevelFile(const std::string& file, const std::string& png, bool hints, double at,
                    std::ostream& out);
// 0 when every level is certified: lost with nothing added; its solution parts clear of the
// scenery and of each other (none turns red when selected); won by its solution, within half
// its time, with three stars and every bonus (one or two without a bonus); won by at least
// four in five nudged solutions; and not won by any shortcut `shortcutsFile` lists for it.
// Ends with a table of all levels.
int CertifyLevels(const std::vector<std::string>& files, const std::string& shortcutsFile,
                  std::ostream& out);

}  // namespace mechanova
