/*
 * Carries out the web service commands by turning callback-style requests into plain blocking
 * functions. A command opens a Session, starts a request whose callbacks write into the command's
 * local variables, and steps the engine with RunUntil until those variables say the work is done.
 * Only then does it print and choose the exit status. The service is registered globally through
 * ServiceLocator for the life of the Session, so two sessions must not overlap.
 */
#include "app/mechanova-levels/ServerCommands.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>

#include "engine/TestHost.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/TextResources.h"
#include "engine/platform/WebRequest.h"
#include "engine/scene/GameObject.h"
#include "src/level/LevelValidation.h"
#include "src/level/LevelsDataManager.h"
#include "src/net/PlatformService.h"

namespace mechanova {
namespace {

// Adds nothing of its own; it is the component on the "Requests" object that PlatformService is
// given as its runner.
class RequestRunner : public engine::Component {};

// A headless engine with the web service client registered, stepped until the work is done.
class Session {
 public:
  explicit Session(const ServerOptions& server) {
    // Set ahead of the service, so that it is in place before the first request.
    engine::WebRequest::SetCaFile(server.caFile);
    auto* runner = engine::GameObject::Create("Requests")->AddComponent<RequestRunner>();
    ServiceLocator::RegisterService<IPlatformService>(
        std::make_unique<PlatformService>(runner, server.url, server.apiKey));
  }
  // The destructor's body runs before members are destroyed, so the service goes while `_host`
  // still exists. Likewise `_host` is built before the constructor's body creates its game object.
  ~Session() { ServiceLocator::Reset(); }

  // Every request ends within its own time-out, so this loop ends too.
  void RunUntil(const std::function<bool()>& done) {
    while (!done()) {
      _host.Step();
      engine::WebRequest::WaitForActivity(5);
    }
  }
  IPlatformService& Service() { return *ServiceLocator::Get<IPlatformService>(); }

 private:
  engine::TestHost _host;
};

std::string Key(int levelNumber) {
  return LevelsDataManager::ServerKey(levelNumber);
}

}  // namespace

int PullLevels(const ServerOptions& server, const std::string& dir, std::ostream& out) {
  // The folder given here is for this run only; the stored working root stays as it was.
  const bool hadRoot = engine::PlayerPrefs::HasKey(LevelsDataManager::WorkingRootKey);
  const std::string oldRoot = engine::PlayerPrefs::GetString(LevelsDataManager::WorkingRootKey);
  if (!dir.empty()) LevelsDataManager::SetWorkingRoot(dir);
  int written = 0;
  int failed = 0;
  bool done = false;
  {
    // The inner block ends the session before the report is printed. The counters are declared
    // outside it, so they outlive the callback that fills them.
    Session session(server);
    LevelsDataManager::UpdateLevelsFromServer([&](int w, int f) {
      written = w;
      failed = f;
      done = true;
    });
    session.RunUntil([&] { return done; });
  }
  // Both ends count, so levels 0 to 40 make 41. The path is printed before the old root is put
  // back, while it still names the folder used by this run.
  out << "pulled " << written << " of "
      << LevelsDataManager::LastServerLevel - LevelsDataManager::FirstServerLevel + 1
      << " levels into " << LevelsDataManager::WorkingFilePath(0).parent_path().string();
  if (failed > 0) out << " (" << failed << " not on the server, unreadable or not written)";
  out << "\n";
  if (!dir.empty()) LevelsDataManager::SetWorkingRoot(hadRoot ? oldRoot : "");
  // A partial pull counts as success: the status is 1 only when not a single level was written.
  return written > 0 ? 0 : 1;
}

int PushLevel(const ServerOptions& server, int levelNumber, const std::string& file,
              std::ostream& out) {
  auto text = engine::ReadTextFile(file);
  if (!text) {
    out << file << ": cannot be read\n";
    return 1;
  }
  LevelCheck check = CheckLevelText(*text);
  if (!check.Valid) {
    out << file << ": " << check.Summary << " (not pushed)\n";
    return 1;
  }
  Session session(server);
  bool done = false;
  std::optional<ApplicationDataDto> saved;
  // Both callbacks set `done`, or RunUntil would never return. Only the first fills `saved`, and
  // it may be handed an empty answer, so the one test of `saved` covers both kinds of failure.
  session.Service().SaveValue(
      Key(levelNumber), *text,
      [&](std::optional<ApplicationDataDto> answer) {
        saved = std::move(answer);
        done = true;
      },
      [&] { done = true; });
  session.RunUntil([&] { return done; });
  if (!saved) {
    out << Key(levelNumber) << ": the server did not store it\n";
    return 1;
  }
  out << Key(levelNumber) << ": saved as version " << saved->version << " (latest "
      << saved->maxVersion << ")\n";
  return 0;
}

int ListVersions(const ServerOptions& server, int levelNumber, std::ostream& out) {
  Session session(server);
  bool done = false;
  std::optional<ApplicationDataDto> latest;
  session.Service().LoadValue(
      Key(levelNumber),
      [&](std::optional<ApplicationDataDto> answer) {
        latest = std::move(answer);
        done = true;
      },
      [&] { done = true; });
  session.RunUntil([&] { return done; });
  if (!latest) {
    out << Key(levelNumber) << ": not on the server, or the server cannot be reached\n";
    return 1;
  }
  // Keyed by version because answers may arrive in a different order from the requests; the map
  // prints them ascending.
  std::map<int64_t, std::string> lines;
  // Versions run from 0 to maxVersion inclusive: a maxVersion of 3 means 4 requests. The full
  // count is set before the first request, so an early answer cannot bring it to zero too soon.
  int64_t pending = latest->maxVersion + 1;
  for (int64_t version = 0; version <= latest->maxVersion; ++version) {
    session.Service().LoadValue(
        Key(levelNumber), version,
        [&, version](std::optional<ApplicationDataDto> answer) {
          lines[version] = answer ? CheckLevelText(answer->value).Summary : "no record";
          --pending;
        },
        [&, version] {
          lines[version] = "cannot be loaded";
          --pending;
        });
  }
  // Both callbacks lower `pending`, so a version that fails to load gets its own line and does not
  // hold up the rest.
  session.RunUntil([&] { return pending == 0; });
  for (const auto& [version, summary] : lines) {
    out << Key(levelNumber) << " version " << version << ": " << summary << "\n";
  }
  return 0;
}

}  // namespace mechanova
