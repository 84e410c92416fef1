#include "src/level/LevelValidation.h"

#include <filesystem>
#include <set>

#include "engine/platform/TextResources.h"
#include "src/level/LevelText.h"

namespace mechanova {
namespace {

LevelCheck Error(std::string what) {
  return {false, "error: " + std::move(what)};
}

std::string Counted(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

LevelCheck CheckLevelText(std::string_view text) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return Error("empty file");
  LevelResult parsed = ParseLevelText(text);
  if (!parsed.Ok()) return Error(parsed.Error);
  const LevelData& level = *parsed.Level;

  // A JSON object with none of the level's members is some other file.
  static constexpr const char* kMembers[] = {"\"LevelTime\"", "\"GoalText\"", "\"LevelObjects\"",
                                             "\"CartObjects\""};
  bool anyMember = false;
  for (const char* member : kMembers) anyMember = anyMember || text.find(member) != text.npos;
  if (!anyMember) {
    return Error("not a level: none of LevelTime, GoalText, LevelObjects, CartObjects");
  }

  std::set<std::string> ids;
  for (size_t i = 0; i < level.LevelObjects.size(); ++i) {
    const auto& part = level.LevelObjects[i];
    if (part.ObjectKey.empty()) {
      return Error("at LevelObjects[" + std::to_string(i) + "].ObjectKey: empty key");
    }
    if (!part.ObjectID.empty() && !ids.insert(part.ObjectID).second) {
      return Error("at LevelObjects[" + std::to_string(i) + "].ObjectID: \"" + part.ObjectID +
                   "\" is used by an earlier part");
    }
  }
  for (size_t i = 0; i < level.LevelObjects.size(); ++i) {
    const auto& connected = level.LevelObjects[i].ConnectedObjectID;
    if (!connected.empty() && !ids.count(connected)) {
      return Error("at LevelObjects[" + std::to_string(i) + "].ConnectedObjectID: \"" + connected +
                   "\" names no part of this level");
    }
  }
  for (size_t i = 0; i < level.CartObjects.size(); ++i) {
    if (level.CartObjects[i].Amount < 0) {
      return Error("at CartObjects[" + std::to_string(i) + "].Amount: negative amount");
    }
  }
  return {true, "OK: " + Counted(level.LevelObjects.size(), "part", "parts") + ", " +
                    Counted(level.CartObjects.size(), "toolbox entry", "toolbox entries")};
}

LevelCheck CheckLevelFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return Error("no such file");
  if (!std::filesystem::is_regular_file(path, ec)) return Error("not a file");
  auto text = engine::ReadTextFile(path);
  if (!text) return Error("cannot read the file");
  return CheckLevelText(*text);
}

int ValidateLevelFiles(const std::vector<std::string>& files, std::ostream& out) {
  bool allValid = true;
  for (const auto& file : files) {
    LevelCheck check = CheckLevelFile(file);
    out << file << ": " << check.Summary << "\n";
    allValid = allValid && check.Valid;
  }
  return allValid ? 0 : 1;
}

}  // namespace mechanova
