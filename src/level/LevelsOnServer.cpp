// The level sources' web service side: versioned loads and saves for the editor, and the
// refresh of the designer's working files.
#include <memory>

#include "engine/platform/Log.h"
#include "src/level/LevelsDataManager.h"
#include "src/net/IPlatformService.h"

namespace mechanova {

namespace {

// Asks Has before Get, so an unregistered service becomes null and each request can report it in
// its own way.
IPlatformService* Service() {
  if (!ServiceLocator::Has<IPlatformService>()) return nullptr;
  return ServiceLocator::Get<IPlatformService>();
}

}  // namespace

// Level 7 is stored as "L7". Loads and saves share this key, so changing its form would cut the
// editor off from the levels already stored.
std::string LevelsDataManager::ServerKey(int levelNumber) {
  return "L" + std::to_string(levelNumber);
}

// This overload has no separate failure path: the callback gets a default level with version 1 of
// 1 when there is no service or no answer. Text that arrives but does not parse also gives a
// default level, yet with the versions the server reported.
void LevelsDataManager::LoadFromServer(int levelNumber, int64_t version,
                                       std::function<void(LevelData, int64_t, int64_t)> callback) {
  // Holds its own copy of the callback, since it may run after this function has returned.
  auto failed = [callback] {
    if (callback) callback(LevelData{}, 1, 1);
  };
  IPlatformService* service = Service();
  if (!service) {
    engine::Log::Error("Level " + std::to_string(levelNumber) + ": no level web service");
    return failed();
  }
  service->LoadValue(
      ServerKey(levelNumber), version,
      [callback, failed, levelNumber](std::optional<ApplicationDataDto> answer) {
        if (!answer) return failed();
        LevelResult parsed = ParseLevelText(answer->value);
        if (!parsed.Ok()) {
          engine::Log::Error("Level " + std::to_string(levelNumber) + " version " +
                             std::to_string(answer->version) + ": " + parsed.Error);
        }
        if (callback) {
          callback(parsed.Ok() ? std::move(*parsed.Level) : LevelData{}, answer->version,
                   answer->maxVersion);
        }
      },
      failed);
}

// Here the callback sees only levels that parsed, and everything else ends in `failed`. Each
// request ends in one of the two, which UpdateLevelsFromServer relies on for its count.
void LevelsDataManager::LoadFromServer(
    int levelNumber, std::function<void(LevelData, int, int64_t, int64_t)> callback,
    std::function<void()> failed) {
  IPlatformService* service = Service();
  if (!service) {
    if (failed) failed();
    return;
  }
  service->LoadValue(
      ServerKey(levelNumber),
      [callback, failed, levelNumber](std::optional<ApplicationDataDto> answer) {
        // A missing answer is turned into a failed parse, so both cases share the one error path
        // below. Past that check the answer is known to exist and can be read for its versions.
        LevelResult parsed = answer ? ParseLevelText(answer->value)
                                    : LevelResult::Failure("the answer is not a stored value");
        if (!parsed.Ok()) {
          engine::Log::Error("Level " + std::to_string(levelNumber) + ": " + parsed.Error);
          if (failed) failed();
          return;
        }
        if (callback) {
          callback(std::move(*parsed.Level), levelNumber, answer->version, answer->maxVersion);
        }
      },
      failed);
}

void LevelsDataManager::SaveLevelDataToServer(
    const LevelData& levelData, int levelNumber,
    std::function<void(std::optional<ApplicationDataDto>)> callback, std::function<void()> failed) {
  IPlatformService* service = Service();
  if (!service) {
    if (failed) failed();
    return;
  }
  // WriteLevelText makes the text that ParseLevelText reads back on loading. The callbacks can be
  // moved because nothing here uses them after this call.
  service->SaveValue(ServerKey(levelNumber), WriteLevelText(levelData), std::move(callback),
                     std::move(failed));
}

void LevelsDataManager::UpdateLevelsFromServer(std::function<void(int, int)> done) {
  // Shared by the callbacks of all the requests, so it lives on the heap until the last of them is
  // gone. The counters are plain integers, so answers have to be handled one at a time.
  struct Tally {
    int written = 0;
    int failed = 0;
    std::function<void(int, int)> done;
    void Count() {
      // Both ends of the range count: levels 1 to 3 would make 3 - 1 + 1 = 3 answers. The sum
      // grows by one per answer, so `done` runs once, on the last.
      if (written + failed == LastServerLevel - FirstServerLevel + 1 && done) done(written, failed);
    }
  };
  auto tally = std::make_shared<Tally>();
  // Set before the loop, because without a service every request fails at once inside it, and
  // `done` then runs before this function returns.
  tally->done = std::move(done);
  // All requests go out at once; the answers are written in whatever order they come.
  for (int level = FirstServerLevel; level <= LastServerLevel; ++level) {
    LoadFromServer(
        level,
        [tally](LevelData data, int levelNumber, int64_t, int64_t) {
          engine::Log::Info("Update Level " + std::to_string(levelNumber));
          if (SaveLevelData(data, levelNumber)) {
            ++tally->written;
          } else {
            // A level that arrived but could not be written still has to be counted, or the sum
            // would never reach the total and `done` would not run.
            ++tally->failed;
          }
          tally->Count();
        },
        [tally] {
          ++tally->failed;
          tally->Count();
        });
  }
}

}  // namespace mechanova
