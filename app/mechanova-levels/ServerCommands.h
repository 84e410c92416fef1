// The tool's web service commands: fetch every level into the working files, publish one
// level text as a new version, list a level's versions. Each returns the exit status.
#pragma once

#include <ostream>
#include <string>

namespace mechanova {

struct ServerOptions {
  std::string url;     // the service root, ".../api"
  std::string apiKey;  // the "ApiKey" header
  std::string caFile;  // certificates to trust besides the system's
};

// Levels 0 to 40 into <dir>/Levels/L{n}.txt (the stored working root when dir is empty).
int PullLevels(const ServerOptions& server, const std::string& dir, std::ostream& out);
// Refuses a text that is not a valid level before anything is sent.
int PushLevel(const ServerOptions& server, int levelNumber, const std::string& file,
              std::ostream& out);
int ListVersions(const ServerOptions& server, int levelNumber, std::ostream& out);

}  // namespace mechanova
