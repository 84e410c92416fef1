#include "app/mechanova-levels/LevelCommands.h"

#include <filesystem>
#include <optional>

#include "content/play/LevelRun.h"
#include "engine/platform/TextResources.h"
#include "src/level/LevelText.h"

namespace mechanova {
namespace {

// A player's placement is off by about this much.
constexpr float kNudgeOffset = 0.05f;
constexpr float kNudgeDegrees = 2.0f;

std::string NameOf(const std::string& file) {
  return std::filesystem::path(file).filename().string();
}

std::optional<LevelData> ReadLevel(const std::string& file, std::ostream& out) {
  auto text = engine::ReadTextFile(file);
  if (!text) {
    out << NameOf(file) << ": cannot be read\n";
    return std::nullopt;
  }
  LevelResult parsed = ParseLevelText(*text);
  if (!parsed.Ok()) {
    out << NameOf(file) << ": " << parsed.Error << "\n";
    return std::nullopt;
  }
  return parsed.Level;
}

}  // namespace

int RunLevels(const RunCommand& command, std::ostream& out) {
  int status = 0;
  for (const std::string& file : command.files) {
    std::optional<LevelData> level = ReadLevel(file, out);
    if (!level) {
      status = 1;
      continue;
    }
    LevelRunOptions options;
    options.LevelNumber = LevelNumberOfFile(file);
    options.Hints = command.hints;
    options.Seconds = command.seconds;
    LevelRunResult result = RunLevel(*level, options);
    out << NameOf(file) << ": " << DescribeRun(result) << "\n";
    if (!result.Error.empty() || OutcomeName(result.Result) != command.expect) status = 1;
  }
  return status;
}

int RenderLevelFile(const std::string& file, const std::string& png, bool hints, double at,
                    std::ostream& out) {
  std::optional<LevelData> level = ReadLevel(file, out);
  if (!level) return 1;
  std::string error;
  if (!RenderLevel(*level, LevelNumberOfFile(file), hints, at, png, &error)) {
    out << NameOf(file) << ": " << error << "\n";
    return 1;
  }
  return 0;
}

int CertifyLevels(const std::vector<std::string>& files, std::ostream& out) {
  int status = 0;
  for (const std::string& file : files) {
    const std::string name = NameOf(file);
    std::optional<LevelData> level = ReadLevel(file, out);
    if (!level) {
      status = 1;
      continue;
    }
    LevelRunOptions options;
    options.LevelNumber = LevelNumberOfFile(file);

    LevelRunResult bare = RunLevel(*level, options);
    if (!bare.Error.empty()) {
      out << name << ": cannot be played: " << bare.Error << "\n";
      status = 1;
      continue;
    }
    if (bare.Result == LevelRunResult::Outcome::Won) {
      out << name << ": won with no part added (" << DescribeRun(bare) << ")\n";
      status = 1;
      continue;
    }

    options.Hints = true;
    LevelRunResult solved = RunLevel(*level, options);
    if (solved.Result != LevelRunResult::Outcome::Won) {
      out << name << ": its solution does not win (" << DescribeRun(solved) << ")\n";
      status = 1;
      continue;
    }

    std::vector<LevelData> nudged = NudgedSolutions(*level, kNudgeOffset, kNudgeDegrees);
    int wins = 0;
    for (const LevelData& variant : nudged) {
      if (RunLevel(variant, options).Result == LevelRunResult::Outcome::Won) ++wins;
    }
    const std::string share = std::to_string(wins) + "/" + std::to_string(nudged.size());
    if (nudged.empty() || wins * 2 <= static_cast<int>(nudged.size())) {
      out << name << ": its solution is too fragile (nudges " << share << ")\n";
      status = 1;
      continue;
    }
    out << name << ": certified (nudges " << share << ")\n";
  }
  return status;
}

}  // namespace mechanova
