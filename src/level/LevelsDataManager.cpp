/*
 * Builds the resource and working-file paths of a level and moves its text through them. Loading
 * reads the text, parses it with ParseLevelText and adds the level and source to any error, while
 * saving writes the text and reports a failure in the log. The working root is read from the
 * settings on each call, so a change takes effect at the next load or save.
 */
#include "src/level/LevelsDataManager.h"

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/TextResources.h"
#include "src/core/SettingsManager.h"

namespace mechanova {
namespace {

// The pattern must contain "{0}": without it, find returns npos and replace throws
// std::out_of_range.
std::string Formatted(std::string_view pattern, int levelNumber) {
  std::string text(pattern);
  text.replace(text.find("{0}"), 3, std::to_string(levelNumber));
  return text;
}

std::string LevelName(int levelNumber) {
  return "Level " + std::to_string(levelNumber);
}

// Successes pass through unchanged; an error for level 12 becomes "Level 12 (Levels/L12): ..."
// when it came from the resources.
LevelResult Named(LevelResult result, int levelNumber, const std::string& source) {
  if (!result.Ok()) result.Error = LevelName(levelNumber) + " (" + source + "): " + result.Error;
  return result;
}

}  // namespace

std::string LevelsDataManager::ResourcePath(int levelNumber) {
  return Formatted(ResourcePathPattern, levelNumber);
}

std::filesystem::path LevelsDataManager::WorkingRoot() {
  std::string root = SettingsManager::Get<std::string>(WorkingRootKey, {});
  if (!root.empty()) return root;
  return engine::Paths::DataPath().string() + "/Mechanova/Resources";
}

void LevelsDataManager::SetWorkingRoot(const std::filesystem::path& root) {
  if (root.empty()) {
    engine::PlayerPrefs::DeleteKey(WorkingRootKey);
    engine::PlayerPrefs::Save();
  } else {
    SettingsManager::Set<std::string>(WorkingRootKey, root.string());
  }
}

std::filesystem::path LevelsDataManager::WorkingFilePath(int levelNumber) {
  // The pattern starts below the resources root: "/Mechanova/Resources" + "/Levels/L{0}.txt".
  static constexpr std::string_view kRootPart = "/Mechanova/Resources";
  // For level 7 this leaves "/Levels/L7.txt", which keeps its leading slash and can be appended to
  // the root: "assets" gives "assets/Levels/L7.txt".
  std::string relative = Formatted(WorkingFilePattern, levelNumber).substr(kRootPart.size());
  return WorkingRoot().string() + relative;
}

LevelResult LevelsDataManager::LoadFromResources(int levelNumber) {
  const std::string path = ResourcePath(levelNumber);
  auto text = engine::TextResources::Load(path);
  if (!text) return LevelResult::Failure(LevelName(levelNumber) + ": no level text " + path);
  return Named(ParseLevelText(*text), levelNumber, path);
}

LevelResult LevelsDataManager::LoadFromFile(int levelNumber) {
  const std::string path = WorkingFilePath(levelNumber).string();
  auto text = engine::ReadTextFile(path);
  if (!text) return LevelResult::Failure(LevelName(levelNumber) + ": cannot read " + path);
  return Named(ParseLevelText(*text), levelNumber, path);
}

// On success `error` keeps whatever it held, so callers should go by the return value.
bool LevelsDataManager::SaveLevelData(const LevelData& levelData, int levelNumber,
                                      std::string* error) {
  const std::string path = WorkingFilePath(levelNumber).string();
  if (engine::WriteTextFileAtomic(path, WriteLevelText(levelData))) return true;
  std::string message = LevelName(levelNumber) + ": cannot write " + path;
  engine::Log::Error(message);
  if (error) *error = message;
  return false;
}

}  // namespace mechanova
