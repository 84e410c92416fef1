// Ropes and belts in the game scene: stored in a level, built on load, and put back exactly
// as they were when the player presses Stop.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "content/parts/PartCatalogue.h"
#include "src/parts/BeltConnectableObject.h"
#include "src/parts/RopeConnectableObject.h"
#include "tests/src/level/GameSceneFixture.h"

namespace {

using namespace mechanova;
using mechanova::testing::Part;

// Plays one stored level with two links, a belt from the hamster to the roller and a rope from the
// balloon to the hook. The fixed IDs let a test find the same parts after loading and again after
// Stop. Links copies the link positions as plain values, so those taken before Play can still be
// compared by ExpectSame once the connections have been rebuilt.
constexpr const char* kHamster = "00000000-0000-4000-8000-0000000000a1";
constexpr const char* kRoller = "00000000-0000-4000-8000-0000000000a2";
constexpr const char* kHook = "00000000-0000-4000-8000-0000000000a3";
constexpr const char* kBalloon = "00000000-0000-4000-8000-0000000000a4";

class ConnectionsInGameTest : public mechanova::testing::GameSceneTest {
 protected:
  static LevelData Level() {
    LevelData level;
    level.LevelTime = 60;
    LevelDataObject hamster = Part(keys::Hamster, {-4, -2}, kHamster);
    // Only the part that starts a link names its partner; the roller and the hook get no reference
    // back.
    hamster.ConnectedObjectID = kRoller;
    LevelDataObject balloon = Part(keys::Balloon, {3.5f, -1}, kBalloon);
    balloon.ConnectedObjectID = kHook;
    // The hamster comes before its partner and the balloon after its own, so loading must link
    // parts in either order. The ball shares the hamster's x and starts 2.5 units above it.
    level.LevelObjects = {
        Part(keys::Ground, {0, -5.3f}, "00000000-0000-4000-8000-0000000000a0"),
        hamster,
        Part(keys::Roller, {0, -1.5f}, kRoller),
        Part(keys::Hook, {2, -3}, kHook),
        balloon,
        Part(keys::Ball, {-4, 0.5f}, "00000000-0000-4000-8000-0000000000a5"),
        Part(keys::FlaskGoal, {7, -4.55f}, "00000000-0000-4000-8000-0000000000a6")};
    return level;
  }
  // Where every link of a part's connection is.
  template <class T>
  std::vector<glm::vec3> Links(const char* id) {
    std::vector<glm::vec3> at;
    auto* part = dynamic_cast<T*>(PartById(id));
    EXPECT_NE(part, nullptr) << id;
    // A missing part or one of another type records a failure and gives an empty list instead of a
    // null access.
    if (!part) return at;
    for (const auto& link : part->Connection().Chains()) at.push_back(link->Position());
    return at;
  }
  static void ExpectSame(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
    // Stops the helper before the loop could index past the shorter list. It returns only from
    // here, so the calling test carries on.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_NEAR(glm::length(a[i] - b[i]), 0.0f, 1e-4f) << "link " << i;
    }
  }
};

TEST_F(ConnectionsInGameTest, AStoredLevelComesBackWithItsRopesAndBelts) {
  Open(Level());
  Step(2);
  auto* hamster = dynamic_cast<BeltConnectableObject*>(PartById(kHamster));
  auto* balloon = dynamic_cast<RopeConnectableObject*>(PartById(kBalloon));
  ASSERT_TRUE(hamster && balloon);
  EXPECT_EQ(hamster->GetConnectedObjectID(), kRoller);
  EXPECT_EQ(balloon->GetConnectedObjectID(), kHook);
  EXPECT_GT(hamster->Connection().Chains().size(), 10u);
  EXPECT_EQ(balloon->Connection().Chains().size(), 2u) << "drawn straight while building";
  // Saving writes the partners back.
  LevelData saved = builder->SaveLevelData();
  int links = 0;
  for (const LevelDataObject& record : saved.LevelObjects) {
    // Adds one for each record that names a partner.
    links += !record.ConnectedObjectID.empty();
  }
  // One from the hamster and one from the balloon; a link saved on both ends would give more.
  EXPECT_EQ(links, 2);
}

TEST_F(ConnectionsInGameTest, PlayThenStopRebuildsEveryRopeAndBeltAsItWas) {
  Open(Level());
  Step(2);
  std::vector<glm::vec3> belt = Links<BeltConnectableObject>(kHamster);
  std::vector<glm::vec3> rope = Links<RopeConnectableObject>(kBalloon);
  // Two empty lists would compare as equal, so the belt must have links before the run.
  ASSERT_FALSE(belt.empty());
  Tap("ButtonPlay");
  ASSERT_TRUE(GameManager::IsGameStarted);
  // Gives the parts time to move, so that Stop has something to put back.
  StepGameSeconds(2.0);
  engine::Display::Current()->SaveScreenshot(
      (std::filesystem::temp_directory_path() / "mechanova-game-belt-rope-running.png").string());
  // Running: the belt is a loop of many links, the rope a chain hanging from the hook.
  EXPECT_GT(Links<BeltConnectableObject>(kHamster).size(), belt.size());
  // The same rope had 2 links while building, so Stop must also bring the count back down.
  EXPECT_GT(Links<RopeConnectableObject>(kBalloon).size(), 20u);
  Tap("ButtonStop");
  ASSERT_FALSE(GameManager::IsGameStarted);
  Step(2);
  ExpectSame(Links<BeltConnectableObject>(kHamster), belt);
  ExpectSame(Links<RopeConnectableObject>(kBalloon), rope);
  // Compared exactly, without the tolerance used for the links.
  EXPECT_EQ(PartById(kHamster)->GetTransform().Position(), glm::vec3(-4, -2, 0));
}

}  // namespace
