// A level played headless the way the game plays it: the game scene is built on the level,
// the solution parts optionally put in place, Play pressed at once, and the machine run at full
// speed (fixed steps, not the wall clock) until the level is decided or the time is up. Used by
// the designers' tool, the benchmarks and the tests that keep the shipped levels solvable.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/RgbaImage.h"
#include "src/level/LevelData.h"

namespace mechanova {

class GameManager;

struct LevelRunOptions {
  int LevelNumber = 1;  // picks the background and the start dialogs
  bool Hints = false;   // place the solution parts as a revealed hint leaves them
  // Simulated seconds after Play; 0 or less: the level's own time.
  double Seconds = 0.0;
  // Draw every frame into an off-screen picture (for screenshots); slower.
  bool Render = false;
  // Keep the machine running to the end of `Seconds` after the level is decided (benchmarks).
  bool RunToTheEnd = false;
  // Called once after Play, every frame, with the seconds run so far; true stops the run.
  std::function<bool(GameManager&, double)> OnFrame;
};

struct LevelRunResult {
  enum class Outcome { Won, Lost, Undecided };
  Outcome Result = Outcome::Undecided;
  std::string Reason;      // what decided a loss: "failure flask", "out of time"
  double At = 0.0;         // seconds after Play of the part that decided it
  double Seconds = 0.0;    // the limit the run had
  double Simulated = 0.0;  // seconds actually run after Play
  int Stars = 0;
  int Score = 0;
  int BonusesCollected = 0;
  int BonusCount = 0;
  int TimeLeft = 0;     // the countdown's seconds at the decision
  int MaxGameTime = 0;  // the countdown's start
  // Every body's final position and angle, hashed in scene order.
  uint64_t StateHash = 0;
  std::string Error;  // the level could not be built
};

// Builds and runs one level in a fresh engine.
LevelRunResult RunLevel(const LevelData& level, const LevelRunOptions& options);

// "won at 7.42 s, 3 stars, score 12345, bonuses 1/1", "lost at 3.10 s (failure flask)",
// "undecided after 60.00 s".
std::string DescribeRun(const LevelRunResult& result);
// "won", "lost", "undecided".
std::string OutcomeName(LevelRunResult::Outcome outcome);

// Words written over a level's picture: at a point of the play area (world units), or in
// the top left corner beside the hint button.
struct PictureLabel {
  std::string Text;
  std::optional<glm::vec2> At;
  int FontSize = 96;  // UI units; the screen is 1080 high
};

struct PictureOptions {
  bool Hints = false;    // the solution parts in place, their ropes and belts tied
  double Seconds = 0.0;  // above 0: press Play and run this long first
  std::vector<PictureLabel> Labels;
};

// The level in construction mode as the player sees it, 1280 x 720. A level that cannot be
// built still gives its picture, with the message the game shows; `error` says why.
engine::RgbaImage PictureOfLevel(const LevelData& level, int levelNumber,
                                 const PictureOptions& options, std::string* error = nullptr);

// The level in construction mode (after `seconds` of run when above 0), as a 1280 x 720 PNG.
bool RenderLevel(const LevelData& level, int levelNumber, bool hints, double seconds,
                 const std::string& pngPath, std::string* error = nullptr);

// The solution parts that stand where the game forbids them once the hint is out: each is
// selected as a player would and the game's own overlap test asked whether it turns red. One
// line per such part, naming it, where it stands and what it overlaps; empty when all stand
// clear. `error` receives why the level could not be built.
std::vector<std::string> OverlappingHintParts(const LevelData& level, int levelNumber,
                                              std::string* error = nullptr);

// The level number a file name stands for ("L12.txt" -> 12), or 1.
int LevelNumberOfFile(const std::string& path);

// The hint parts of a level, each moved and turned as a player's slightly wrong placement
// would be: every sign combination of (x, y, angle), one part at a time.
std::vector<LevelData> NudgedSolutions(const LevelData& level, float offset, float degrees);

}  // namespace mechanova
