// Where level records are read from and written to: the built-in level texts (read-only, used
// in play) and the designer's working files, from which the built-in texts are made.
// The web service keeps every saved version of each level under the key "L" + number; the
// level editor and the designers' tool read and write it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "src/net/ApplicationDataDto.h"

#include "src/level/LevelText.h"

namespace mechanova {

class LevelsDataManager {
 public:
  LevelsDataManager() = delete;

  // "{0}" is the level number in decimal.
  static constexpr const char* ResourcePathPattern = "Levels/L{0}";
  static constexpr const char* WorkingFilePattern = "/Mechanova/Resources/Levels/L{0}.txt";
  // Plain preference holding the designer's working-files root (for example the repository's
  // assets/ folder); working files are <root>/Levels/L{n}.txt. Unset: the data folder followed
  // by "/Mechanova/Resources".
  static constexpr const char* WorkingRootKey = "LevelsWorkingRoot";

  static std::string ResourcePath(int levelNumber);
  static std::filesystem::path WorkingRoot();
  // An empty path goes back to the default.
  static void SetWorkingRoot(const std::filesystem::path& root);
  static std::filesystem::path WorkingFilePath(int levelNumber);

  // A missing or broken text gives an error that names the level and the fault.
  static LevelResult LoadFromResources(int levelNumber);
  static LevelResult LoadFromFile(int levelNumber);
  // Replaces the working file (the old one stays whole until the new one is written). False,
  // with the reason in the log and in `error`, when it cannot be written.
  static bool SaveLevelData(const LevelData& levelData, int levelNumber,
                            std::string* error = nullptr);

  static std::string ServerKey(int levelNumber);
  // Version -1 is the latest. A failed load answers an empty level at version 1 of 1, so the
  // editor can build it from nothing; a stored text that does not parse answers an empty level
  // at the versions the service gave, so the designer can step to a good one.
  static void LoadFromServer(int levelNumber, int64_t version,
                             std::function<void(LevelData, int64_t, int64_t)> callback);
  // The latest version. `failed` (none in the game) hears of a failed load or a text that
  // does not parse; without it nothing is called back then.
  static void LoadFromServer(int levelNumber,
                             std::function<void(LevelData, int, int64_t, int64_t)> callback,
                             std::function<void()> failed = nullptr);
  // Each save is a new version; the answer carries it.
  static void SaveLevelDataToServer(const LevelData& levelData, int levelNumber,
                                    std::function<void(std::optional<ApplicationDataDto>)> callback,
                                    std::function<void()> failed = nullptr);
  static constexpr int FirstServerLevel = 0;
  static constexpr int LastServerLevel = 40;
  // Writes the latest version of levels 0 to 40 to the working files, logging "Update Level"
  // and the number for each; `done` (optional) runs once every level has answered or failed,
  // with how many were written.
  static void UpdateLevelsFromServer(std::function<void(int written, int failed)> done = nullptr);
};

}  // namespace mechanova
