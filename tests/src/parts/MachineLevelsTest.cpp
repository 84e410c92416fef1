// Small levels, one per machine part, played to the end by the designers' tool: each is won
// through its part, and the same level without what sets the part going is not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "content/play/LevelRun.h"
#include "engine/platform/TextResources.h"
#include "src/level/LevelText.h"

namespace {

using mechanova::LevelData;
using mechanova::LevelDataObject;
using mechanova::LevelRunResult;

// Plays every row of kLevels twice. First the command-line tool runs the stored file and must exit
// with 0 for a win within 10 seconds. Then the test parses the same file, lets withoutTrigger edit
// its copy and plays that in its own process, where the run must stay undecided. The files are
// looked up next to this source through __FILE__, so the source tree has to be present when the
// tests run.
std::filesystem::path LevelFile(const std::string& name) {
  return std::filesystem::path(__FILE__).parent_path() / "levels" / (name + ".txt");
}

int RunTool(const std::string& arguments) {
  std::string command =
      std::string(MECHANOVA_PROGRAM_DIR) + "/mechanova-levels " + arguments + " >/dev/null 2>&1";
  // std::system returns a wait status, not the exit code, so the code is unpacked only after a
  // normal exit. Anything else becomes -1, which cannot pass for the expected 0.
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct MachineLevel {
  const char* name;
  const char* what;
  // Takes away what sets the part going.
  std::function<void(LevelData&)> withoutTrigger;
};

void RemoveWhere(LevelData& level, const std::function<bool(const LevelDataObject&)>& doomed) {
  std::erase_if(level.LevelObjects, doomed);
}

auto Key(const char* key) {
  return [key](const LevelDataObject& o) { return o.ObjectKey == key; };
}
// Picks parts of one kind by height, so one ball can go while a lower one stays. The comparison is
// strict: with y = 1.0, a ball at exactly 1.0 is kept.
auto KeyAbove(const char* key, float y) {
  return [key, y](const LevelDataObject& o) { return o.ObjectKey == key && o.Position.y > y; };
}

const MachineLevel kLevels[] = {
    {"HamsterBeltBall", "a hamster drives a belt that carries a ball off onto the flask",
     [](LevelData& l) { RemoveWhere(l, Key("Hamster")); }},
    {"BalloonRope", "a balloon rises on its rope into the flask",
     [](LevelData& l) { RemoveWhere(l, Key("Balloon")); }},
    {"ScissorsCutRope", "a ball on the handle closes the scissors, which cut a rope bridge",
     [](LevelData& l) { RemoveWhere(l, KeyAbove("Ball", 1.0f)); }},
    {"FanBalloon", "a hamster's belt spins a fan that blows a balloon out from under a shelf",
     [](LevelData& l) {
       // Every part stays in place and only the links go, so the hamster has no belt to spin the
       // fan with.
       for (LevelDataObject& o : l.LevelObjects) o.ConnectedObjectID.clear();
     }},
    {"BellowsBall", "a ball lands on the bellows, whose gust rolls another ball into the flask",
     [](LevelData& l) { RemoveWhere(l, KeyAbove("Ball", -3.0f)); }},
    {"ScalesTipBall", "a ball tips the scales' pan and rolls off onto the flask",
     [](LevelData& l) { RemoveWhere(l, Key("Scales")); }},
};

class MachineLevelsTest : public ::testing::TestWithParam<MachineLevel> {};

TEST_P(MachineLevelsTest, WonThroughItsPartAndNotWithoutIt) {
  const MachineLevel& level = GetParam();
  SCOPED_TRACE(level.what);
  const std::string file = LevelFile(level.name).string();
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
  // A failure here does not end the test, so the run without the trigger is still tried.
  EXPECT_EQ(RunTool("run --expect won --seconds 10 " + file), 0);

  auto text = engine::ReadTextFile(file);
  ASSERT_TRUE(text.has_value());
  auto parsed = mechanova::ParseLevelText(*text);
  ASSERT_TRUE(parsed.Ok()) << parsed.Error;
  LevelData without = *parsed.Level;
  level.withoutTrigger(without);
  mechanova::LevelRunOptions options;
  options.Seconds = 6.0;
  LevelRunResult result = mechanova::RunLevel(without, options);
  // Stricter than "not won": any other outcome fails too.
  EXPECT_EQ(result.Result, LevelRunResult::Outcome::Undecided) << mechanova::DescribeRun(result);
}

// The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Parts, MachineLevelsTest, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
