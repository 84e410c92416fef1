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

// Calls `play` with each readable level and the run options its file name implies; a file that
// cannot be read says so and fails the command. Returns 0 when every call returned true.
template <class Play>
int ForEachLevel(const std::vector<std::string>& files, std::ostream& out, Play play) {
  int status = 0;
  for (const std::string& file : files) {
    std::optional<LevelData> level = ReadLevel(file, out);
    LevelRunOptions options;
    options.LevelNumber = LevelNumberOfFile(file);
    if (!level || !play(NameOf(file), *level, options)) status = 1;
  }
  return status;
}

}  // namespace

int RunLevels(const RunCommand& command, std::ostream& out) {
  return ForEachLevel(
      command.files, out,
      [&](const std::string& name, const LevelData& level, LevelRunOptions options) {
        options.Hints = command.hints;
        options.Seconds = command.seconds;
        LevelRunResult result = RunLevel(level, options);
        out << name << ": " << DescribeRun(result) << "\n";
        return result.Error.empty() && OutcomeName(result.Result) == command.expect;
      });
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
  return ForEachLevel(
      files, out, [&](const std::string& name, const LevelData& level, LevelRunOptions options) {
        LevelRunResult bare = RunLevel(level, options);
        if (!bare.Error.empty()) {
          out << name << ": cannot be played: " << bare.Error << "\n";
          return false;
        }
        if (bare.Result == LevelRunResult::Outcome::Won) {
          out << name << ": won with no part added (" << DescribeRun(bare) << ")\n";
          return false;
        }
        options.Hints = true;
        LevelRunResult solved = RunLevel(level, options);
        if (solved.Result != LevelRunResult::Outcome::Won) {
          out << name << ": its solution does not win (" << DescribeRun(solved) << ")\n";
          return false;
        }
        std::vector<LevelData> nudged = NudgedSolutions(level, kNudgeOffset, kNudgeDegrees);
        int wins = 0;
        for (const LevelData& variant : nudged) {
          if (RunLevel(variant, options).Result == LevelRunResult::Outcome::Won) ++wins;
        }
        const std::string share = std::to_string(wins) + "/" + std::to_string(nudged.size());
        if (nudged.empty() || wins * 2 <= static_cast<int>(nudged.size())) {
          out << name << ": its solution is too fragile (nudges " << share << ")\n";
          return false;
        }
        out << name << ": certified (nudges " << share << ")\n";
        return true;
      });
}

}  // namespace mechanova
