// Where level records are read from and written to: the built-in level texts (read-only, used
// in play) and the designer's working files, from which the built-in texts are made.
// Web service loads and saves come with the level editor.
#pragma once

#include <filesystem>
#include <string>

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
};

}  // namespace mechanova
