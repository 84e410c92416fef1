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
// 0 when every level is certified.
int CertifyLevels(const std::vector<std::string>& files, std::ostream& out);

}  // namespace mechanova
