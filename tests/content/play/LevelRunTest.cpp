// Headless runs of shipped levels: the same placements give the same machine, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "content/play/LevelRun.h"
#include "engine/platform/TextResources.h"
#include "src/level/LevelText.h"
#include "support/EngineFixture.h"

namespace mechanova {
namespace {

// Loads shipped levels through the game's own parser and checks the run code around them:
// repeatable simulation, the one-line run description, the nudged copies of a solution, the
// overlap report and the level number in a file name. A missing resource or a parse error is
// recorded as a failure, but an empty level is still returned, so the calling test carries on.
// Levels 3 and 5 serve as fixtures, so editing either can change the counts, places and hash
// expected here.
LevelData ShippedLevel(int number) {
  auto text = engine::TextResources::Load("Levels/L" + std::to_string(number));
  EXPECT_TRUE(text.has_value());
  LevelResult level = ParseLevelText(text.value_or(""));
  EXPECT_TRUE(level.Ok()) << level.Error;
  return level.Level.value_or(LevelData{});
}

// Recorded from this build's physics. A change that alters how the machine moves shows up
// here; record the new value on purpose (the failure prints it).
constexpr uint64_t kLevel3SolutionHash = 0x20fce4e737d7bf41ull;

TEST(LevelRun, SameLevelSamePlacementsSameFinalState) {
  LevelRunOptions options;
  options.LevelNumber = 3;
  options.Hints = true;
  LevelRunResult first = RunLevel(ShippedLevel(3), options);
  LevelRunResult second = RunLevel(ShippedLevel(3), options);
  // A win is required before the hashes count; two runs that both went wrong in the same way would
  // also agree with each other.
  ASSERT_EQ(first.Result, LevelRunResult::Outcome::Won) << DescribeRun(first);
  EXPECT_EQ(first.StateHash, second.StateHash);
  EXPECT_EQ(first.At, second.At);
  char recorded[32];
  std::snprintf(recorded, sizeof recorded, "0x%016llx",
                static_cast<unsigned long long>(first.StateHash));
  // Comparing the two runs only shows that they agree with each other. The recorded constant also
  // catches a change that moves both runs alike.
  EXPECT_EQ(first.StateHash, kLevel3SolutionHash) << "this build gives " << recorded;
}

TEST(LevelRun, DescribesEachOutcome) {
  LevelRunResult won;
  won.Result = LevelRunResult::Outcome::Won;
  won.At = 7.4249;
  won.Stars = 3;
  won.Score = 12345;
  won.BonusesCollected = 1;
  won.BonusCount = 1;
  EXPECT_EQ(DescribeRun(won), "won at 7.42 s, 3 stars, score 12345, bonuses 1/1");
  LevelRunResult lost;
  lost.Result = LevelRunResult::Outcome::Lost;
  lost.At = 3.1;
  lost.Reason = "failure flask";
  EXPECT_EQ(DescribeRun(lost), "lost at 3.10 s (failure flask)");
  LevelRunResult open;
  // Result keeps its default here, which reads as undecided, and the text then takes its time from
  // Seconds instead of At.
  open.Seconds = 60.0;
  EXPECT_EQ(DescribeRun(open), "undecided after 60.00 s");
}

TEST(LevelRun, NudgesEveryHintPartInEverySignCombination) {
  LevelData level = ShippedLevel(5);
  std::vector<LevelData> nudged = NudgedSolutions(level, 0.05f, 2.0f);
  // Each part shifts in x, y and rotation, each up or down, so 2 * 2 * 2 = 8 variants per part and
  // 16 for two.
  ASSERT_EQ(nudged.size(), 16u);  // two solution parts, eight placements each
  for (const LevelData& variant : nudged) {
    int moved = 0;
    for (size_t i = 0; i < level.LevelObjects.size(); ++i) {
      const auto& a = level.LevelObjects[i];
      const auto& b = variant.LevelObjects[i];
      // Records are paired by index, so a variant has to keep the order of the source level.
      if (a.Position == b.Position && a.Rotation == b.Rotation) continue;
      ++moved;
      EXPECT_TRUE(a.IsCartObject);
      EXPECT_NEAR(std::fabs(b.Position.x - a.Position.x), 0.05f, 1e-5f);
      EXPECT_NEAR(std::fabs(b.Position.y - a.Position.y), 0.05f, 1e-5f);
      EXPECT_NEAR(std::fabs(b.Rotation.z - a.Rotation.z), 2.0f, 1e-5f);
    }
    EXPECT_EQ(moved, 1);
  }
}

// A solution part dropped into scenery or onto another solution part is named with both
// places; one standing clear is not reported.
TEST(LevelRun, NamesTheSolutionPartsThatOverlapSomething) {
  LevelData level = ShippedLevel(3);
  EXPECT_TRUE(OverlappingHintParts(level, 3).empty());

  std::vector<LevelDataObject*> chutes;
  for (LevelDataObject& record : level.LevelObjects) {
    // These pointers reach into level.LevelObjects, so that vector must not grow or shrink while
    // they are in use. The cases below change a copy.
    if (record.IsCartObject) chutes.push_back(&record);
  }
  ASSERT_EQ(chutes.size(), 2u);
  struct Case {
    const char* what;
    glm::vec3 second;  // where the second chute goes
    const char* expected;
  };
  const Case cases[] = {
      {"into the ground", {0.0f, -5.3f, 0.0f}, "Chute at (0.00, -5.30) overlaps Ground"},
      {"onto the first chute", chutes[0]->Position,
       "Chute at (-5.60, -4.19) overlaps Chute at (-5.60, -4.19)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelData moved = level;
    for (LevelDataObject& record : moved.LevelObjects) {
      // The copy has records of its own, so the second chute is found by ObjectID and not through
      // the pointer.
      if (record.ObjectID == chutes[1]->ObjectID) record.Position = c.second;
    }
    std::string error;
    std::vector<std::string> found = OverlappingHintParts(moved, 3, &error);
    EXPECT_EQ(error, "");
    ASSERT_FALSE(found.empty());
    EXPECT_NE(found.back().find(c.expected), std::string::npos) << found.back();
  }
}

TEST(LevelRun, FileNamesGiveTheLevelNumber) {
  EXPECT_EQ(LevelNumberOfFile("assets/Levels/L12.txt"), 12);
  EXPECT_EQ(LevelNumberOfFile("L5.txt"), 5);
  // A name without a level number falls back to 1.
  EXPECT_EQ(LevelNumberOfFile("my-level.txt"), 1);
}

}  // namespace
}  // namespace mechanova
