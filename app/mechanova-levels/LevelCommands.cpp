/*
 * Plays, draws and certifies level text files, and turns the results into printed lines and an
 * exit status. Files pass through ReadLevel, which prints its own reason on failure; ForEachLevel
 * wraps it for the commands that take several files and gathers one status. Certify plays a level
 * bare, then with its solution, then with nudged copies and shortcut placements, and stops at the
 * first problem. CertifyLevels loads the shortcut book before the first level is played and prints
 * its table from the gathered Certificate records at the end.
 */
#include "app/mechanova-levels/LevelCommands.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/mechanova-levels/Shortcuts.h"
#include "content/play/LevelRun.h"
#include "engine/platform/TextResources.h"
#include "src/level/LevelText.h"
#include "src/level/Scoring.h"

namespace mechanova {
namespace {

// A player's placement is off by about this much.
constexpr float kNudgeOffset = 0.05f;
constexpr float kNudgeDegrees = 2.0f;

std::string NameOf(const std::string& file) {
  return std::filesystem::path(file).filename().string();
}

// Prints the reason itself before returning nullopt, so a caller only has to set its exit status.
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

// Two decimals, so 7.5 gives "7.50". snprintf cuts a longer text to the buffer and still ends it
// with a null.
std::string Fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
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
    // The test for a missing level comes first, so `*level` is read only when there is one. A
    // failure sets the status to 1 and nothing sets it back, yet the later files are still played.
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
        // A run that reports an error fails the command even when its outcome has the expected
        // name.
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

namespace {

// What one level's certification found; `Problem` is empty when it passed.
struct Certificate {
  std::string Name;
  std::string Problem;
  // The dashes and zeros stand until Certify reaches the step that fills them in; PrintTable shows
  // a zero in the solution's columns as "-" too.
  std::string Nudges = "-";
  std::string Shortcuts = "-";
  double SolutionSeconds = 0.0;
  int LevelTime = 0;
  int StarsAll = 0;
  int StarsNone = 0;
};

// A player's placement is good enough when this share of the nudged solutions still wins.
constexpr int kNudgePercent = 80;

// Stars the solution's run would give with no bonus flask broken.
int StarsWithoutBonuses(const LevelRunResult& solved) {
  ScoreInput input;
  input.BonusCount = solved.BonusCount;
  input.MaxGameTime = solved.MaxGameTime;
  input.TimeLeft = solved.TimeLeft;
  return CalculateScore(input).Stars;
}

Certificate Certify(const std::string& name, const LevelData& level, LevelRunOptions options,
                    const std::vector<Shortcut>& shortcuts) {
  Certificate c;
  c.Name = name;
  c.LevelTime = level.LevelTime;

  // `Hints` has not been switched on yet, so this is the level as given. It must run before the
  // assignment further down, which stays in force for the later runs.
  LevelRunResult bare = RunLevel(level, options);
  if (!bare.Error.empty()) {
    c.Problem = "cannot be played: " + bare.Error;
    return c;
  }
  if (bare.Result == LevelRunResult::Outcome::Won) {
    c.Problem = "won with no part added (" + DescribeRun(bare) + ")";
    return c;
  }

  // A solution the player would see tinted red cannot be pressed Play on.
  std::vector<std::string> overlaps = OverlappingHintParts(level, options.LevelNumber);
  if (!overlaps.empty()) {
    c.Problem = "its solution part " + overlaps.front();
    for (size_t i = 1; i < overlaps.size(); ++i) c.Problem += "; " + overlaps[i];
    return c;
  }

  options.Hints = true;
  LevelRunResult solved = RunLevel(level, options);
  if (solved.Result != LevelRunResult::Outcome::Won) {
    c.Problem = "its solution does not win (" + DescribeRun(solved) + ")";
    return c;
  }
  c.SolutionSeconds = solved.At;
  c.StarsAll = solved.Stars;
  c.StarsNone = StarsWithoutBonuses(solved);

  std::vector<LevelData> nudged = NudgedSolutions(level, kNudgeOffset, kNudgeDegrees);
  int wins = 0;
  for (const LevelData& variant : nudged) {
    if (RunLevel(variant, options).Result == LevelRunResult::Outcome::Won) ++wins;
  }
  c.Nudges = std::to_string(wins) + "/" + std::to_string(nudged.size());
  // Whole-number form of wins / size < 80 %: with 10 nudges, 8 wins give 800 < 800 and pass, 7
  // give 700 < 800 and fail. The empty case needs its own test, because 0 < 0 would let it
  // through.
  if (nudged.empty() || wins * 100 < kNudgePercent * static_cast<int>(nudged.size())) {
    c.Problem = "its solution is too fragile (nudges " + c.Nudges + ")";
    return c;
  }
  // With a level time of 60 a solution decided at 30.0 still passes, one at 30.5 does not.
  if (solved.At * 2.0 > level.LevelTime) {
    c.Problem = "its solution needs more than half the level's time";
    return c;
  }
  // Has to come before the next test: with no bonus flask, "collected < count" is 0 < 0 and would
  // not stop the level.
  if (solved.BonusCount == 0) {
    c.Problem = "has no bonus flask, so its stars take no thought";
    return c;
  }
  if (solved.BonusesCollected < solved.BonusCount || solved.Stars != 3) {
    c.Problem =
        "its solution does not reach three stars with every bonus (" + DescribeRun(solved) + ")";
    return c;
  }
  if (c.StarsNone > 2) {
    c.Problem = "gives three stars without a bonus";
    return c;
  }

  int held = 0;
  // Each shortcut is applied to the untouched level, so one attempt leaves nothing behind for the
  // next. A shortcut that cannot be applied fails the level rather than being skipped.
  for (const Shortcut& shortcut : shortcuts) {
    LevelData variant;
    std::string error;
    if (!ApplyShortcut(level, shortcut, variant, error)) {
      c.Problem = "shortcut \"" + shortcut.What + "\": " + error;
      return c;
    }
    LevelRunResult tried = RunLevel(variant, options);
    if (tried.Result == LevelRunResult::Outcome::Won) {
      c.Problem = "won by the shortcut \"" + shortcut.What + "\"";
      return c;
    }
    ++held;
  }
  // Reached only when no shortcut failed, so both numbers are equal: "3/3", or "0/0" when none is
  // listed.
  c.Shortcuts = std::to_string(held) + "/" + std::to_string(shortcuts.size());
  return c;
}

// Pads to `width`: "level" in 9 gets four spaces. A text that fills or exceeds the width still
// gets one space, so neighbours never run together, but the rest of that row moves right.
std::string Cell(const std::string& text, size_t width) {
  return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

void PrintTable(const std::vector<Certificate>& certificates, std::ostream& out) {
  out << Cell("level", 9) << Cell("nudges", 8) << Cell("run s", 7) << Cell("time s", 7)
      << Cell("stars", 7) << Cell("no bonus", 9) << Cell("shortcuts", 10) << "verdict\n";
  int passed = 0;
  for (const Certificate& c : certificates) {
    const bool ok = c.Problem.empty();
    if (ok) ++passed;
    out << Cell(c.Name, 9) << Cell(c.Nudges, 8)
        << Cell(c.SolutionSeconds > 0.0 ? Fixed(c.SolutionSeconds) : "-", 7)
        << Cell(std::to_string(c.LevelTime), 7)
        << Cell(c.StarsAll ? std::to_string(c.StarsAll) : "-", 7)
        << Cell(c.StarsNone ? std::to_string(c.StarsNone) : "-", 9) << Cell(c.Shortcuts, 10)
        << (ok ? "certified" : c.Problem) << "\n";
  }
  out << passed << " of " << certificates.size() << " levels certified\n";
}

}  // namespace

int CertifyLevels(const std::vector<std::string>& files, const std::string& shortcutsFile,
                  std::ostream& out) {
  ShortcutBook book;
  if (!shortcutsFile.empty()) {
    auto text = engine::ReadTextFile(shortcutsFile);
    if (!text) {
      out << NameOf(shortcutsFile) << ": cannot be read\n";
      return 1;
    }
    book = ParseShortcuts(*text);
    // Error is tested before the book is used, since a broken book still holds the lines parsed
    // ahead of the bad one.
    if (!book.Error.empty()) {
      out << NameOf(shortcutsFile) << ": " << book.Error << "\n";
      return 1;
    }
  }
  // Level order, not the shell's: L2 before L10.
  std::vector<std::string> ordered = files;
  std::stable_sort(ordered.begin(), ordered.end(), [](const std::string& a, const std::string& b) {
    return LevelNumberOfFile(a) < LevelNumberOfFile(b);
  });
  std::vector<Certificate> certificates;
  const int status = ForEachLevel(
      ordered, out, [&](const std::string& name, const LevelData& level, LevelRunOptions options) {
        // Something for the reference to point at when the book lists nothing for this level.
        static const std::vector<Shortcut> kNone;
        auto found = book.ByLevel.find(options.LevelNumber);
        Certificate c =
            Certify(name, level, options, found == book.ByLevel.end() ? kNone : found->second);
        out << c.Name << ": "
            << (c.Problem.empty() ? "certified (nudges " + c.Nudges + ")" : c.Problem) << "\n";
        // Read before the move below, after which the contents of `c` can no longer be relied on.
        const bool ok = c.Problem.empty();
        certificates.push_back(std::move(c));
        return ok;
      });
  // A file that could not be read has no certificate, so it gets no row and is not in the total;
  // the status still reports it.
  PrintTable(certificates, out);
  return status;
}

}  // namespace mechanova
