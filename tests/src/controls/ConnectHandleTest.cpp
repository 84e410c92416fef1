/*
 * Drives the connect handle with touches and checks what ends up linked: ropes join hooks, belts
 * join rollers, and other pairs stay apart. In the first three tests PullTo selects a part and
 * leaves the finger down at a world point, so the free end can be looked at before Lift lets go
 * there. Lift depends on the point that PullTo stored. The last test ties a rope between a hook
 * from the toolbox and a fixed one, plays the level twice and measures whether the rope still
 * reaches both.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "content/parts/PartCatalogue.h"
#include "src/controls/FeedbackConnectControl.h"
#include "src/parts/BeltConnectableObject.h"
#include "src/parts/RopeConnectableObject.h"

namespace mechanova::testing {
namespace {

// Hooks stand at y = 2 and rollers at y = -2, with the same two x values, so a target point alone
// decides both the kind and the partner.
LevelData HooksAndRollers() {
  LevelData level;
  level.LevelTime = 60;
  level.LevelObjects = {
      Part(keys::Ground, {0.0f, -5.0f}, "ground"),  Part(keys::Hook, {-4.0f, 2.0f}, "hook"),
      Part(keys::Hook, {3.0f, 2.0f}, "hook2"),      Part(keys::Roller, {-4.0f, -2.0f}, "roller"),
      Part(keys::Roller, {3.0f, -2.0f}, "roller2"),
  };
  return level;
}

class ConnectTest : public ControlsTest {
 protected:
  void OpenParts() {
    Open(HooksAndRollers());
    // The handle works on a selected part, and a part the level placed cannot be selected by a tap
    // until it is draggable.
    for (BaseObject* part : Parts()) part->IsDraggable = true;
    Step(3);
  }
  FeedbackConnectControl* Handle() {
    return engine::GameObject::Find("FeedbackControl/ControlConnect")
        ->GetComponent<FeedbackConnectControl>();
  }
  glm::vec2 HandleScreen() {
    return UiToScreen(*engine::GameObject::Find("FeedbackControl/ControlConnect"));
  }
  engine::GameObject* FreeEnd() { return Handle()->ConnectableTempObject.Get(); }
  // Selects the part, presses the connect handle and moves the finger to `to` (world).
  void PullTo(const std::string& id, glm::vec2 to) {
    TapPart(id);
    ASSERT_EQ(Ring()->ActiveObject(), PartById(id));
    // Read after the tap, because the handle stands by the selected part and moves with the
    // selection.
    const glm::vec2 from = HandleScreen();
    auto& runner = Host().GetRunner();
    runner.PushEvent(engine::InputInjector::TouchDown(from.x, from.y));
    Step();
    // Converted once, with the camera as it is now: a test that wants another zoom must set it
    // before calling PullTo.
    const glm::vec2 end = WorldToScreen(to);
    for (int i = 1; i <= 10; ++i) {
      // Step 5 of 10 puts the finger halfway, and step 10 exactly on the end.
      glm::vec2 p = from + (end - from) * (i / 10.0f);
      runner.PushEvent(engine::InputInjector::TouchMove(p.x, p.y));
      Step();
    }
    Step(2);
    _finger = end;
  }
  void Lift() {
    Host().GetRunner().PushEvent(engine::InputInjector::TouchUp(_finger.x, _finger.y));
    Step(2);
    // Long enough that the tap opening a following PullTo does not count as the second half of a
    // double tap.
    StepGameSeconds(0.6);
  }
  glm::vec2 _finger{0.0f};
};

TEST_F(ConnectTest, ARopeGoesFromHookToHook) {
  OpenParts();
  auto* hook = dynamic_cast<RopeConnectableObject*>(PartById("hook"));
  ASSERT_NE(hook, nullptr);
  PullTo("hook", {3.0f, 2.0f});
  EXPECT_TRUE(Handle()->IsConnecting());
  ASSERT_TRUE(FreeEnd()->ActiveSelf());
  Screenshot("rope-dragged");
  Lift();
  // The link is read from the hook the drag began on, not from the one it was dropped on.
  EXPECT_EQ(hook->ConnectedObject(), PartById("hook2"));
  EXPECT_FALSE(FreeEnd()->ActiveSelf());
  EXPECT_FALSE(Handle()->IsConnecting());

  // A drag released over nothing is how the link comes off.
  PullTo("hook", {0.0f, 3.5f});
  Lift();
  EXPECT_FALSE(hook->IsConnected());
}

TEST_F(ConnectTest, TheWrongKindOrThePartItselfLinksNothing) {
  OpenParts();
  auto* hook = dynamic_cast<RopeConnectableObject*>(PartById("hook"));
  auto* roller = dynamic_cast<BeltConnectableObject*>(PartById("roller"));
  ASSERT_TRUE(hook && roller);
  const std::pair<const char*, glm::vec2> cases[] = {
      {"hook", {3.0f, -2.0f}},     // a rope onto a belt part
      {"hook", {-4.0f, 2.0f}},     // back onto itself
      {"roller", {3.0f, 2.0f}},    // a belt onto a rope part
      {"roller", {-4.0f, -2.0f}},  // back onto itself
  };
  // The cases share one level and run in turn, so both parts are checked after each: a link
  // wrongly made in one case would show at once and not be blamed on a later one.
  for (auto [id, at] : cases) {
    SCOPED_TRACE(std::string(id) + " to " + std::to_string(at.x) + "," + std::to_string(at.y));
    PullTo(id, at);
    Lift();
    EXPECT_FALSE(hook->IsConnected());
    EXPECT_FALSE(roller->IsConnected());
  }
  // The right kind links.
  PullTo("roller", {3.0f, -2.0f});
  Lift();
  EXPECT_EQ(roller->ConnectedObject.Get(), PartById("roller2"));
}

TEST_F(ConnectTest, ABeltEndStopsAtItsLongestWhileARopeFollowsTheFinger) {
  OpenParts();
  // Wide enough a view for a finger 30 units from a part.
  GameCamera()->orthographicSize = 20.0f;
  // With a half height of 20, a 16:9 view has a half width of about 35.6, so x = 26 is still on
  // screen.
  const glm::vec2 far{-4.0f + 30.0f, 2.0f};
  PullTo("hook", far);
  EXPECT_NEAR(glm::distance(glm::vec2(FreeEnd()->GetTransform().Position()), far), 0.0f, 0.05f);
  Lift();

  PullTo("roller", {-4.0f + 30.0f, -2.0f});
  const glm::vec3 end = FreeEnd()->GetTransform().Position();
  // The finger is 30 units away but the belt's end stops 20.1 from the roller, near x = 16.1. The
  // unchanged y shows that it stays on the line towards the finger.
  EXPECT_NEAR(glm::distance(glm::vec2(end), glm::vec2(-4.0f, -2.0f)), 20.1f, 0.01f);
  EXPECT_NEAR(end.y, -2.0f, 0.01f);
  Lift();
  // The distance is in units and is not clamped to the second point: (3, 4) is 5 away, so 10 units
  // along that line is (6, 8).
  EXPECT_NEAR(FeedbackConnectControl::LerpByDistance({0, 0, 0}, {3, 4, 0}, 10.0f).x, 6.0f, 1e-4f);
}

// A rope slide: a hook placed low, tied to a fixed hook high up.
LevelData FixedHookAndToolbox() {
  LevelData level;
  level.LevelTime = 60;
  level.LevelObjects = {
      Part(keys::Ground, {0.0f, -5.0f}, "ground"),
      Part(keys::Hook, {-5.0f, 2.0f}, "fixed"),
  };
  // The second hook comes from the toolbox, so it is a part the player has placed.
  level.CartObjects = {{keys::Hook, 1}};
  return level;
}

// How far the rope's nearest link is from a hook's anchor.
float RopeGap(RopeConnectableObject& owner, RopeConnectableObject& hook) {
  // Measured to the connector, where the rope is tied, and not to the centre of the hook.
  const glm::vec2 anchor(hook.Connector.Get()->GetTransform().Position());
  // Stays this large when the rope has no live links, so a rope that is gone fails the checks
  // below instead of passing them.
  float gap = 1e9f;
  for (const auto& link : owner.Connection().Chains()) {
    if (engine::Transform* t = link.Get()) {
      gap = std::min(gap, glm::distance(glm::vec2(t->Position()), anchor));
    }
  }
  return gap;
}

TEST_F(ConnectTest, ARopeHoldsAtBothEndsWhicheverEndItIsTiedFrom) {
  for (bool fromPlaced : {true, false}) {
    SCOPED_TRACE(fromPlaced ? "tied from the placed hook" : "tied from the fixed hook");
    Open(FixedHookAndToolbox());
    Step(20);
    OpenToolbox();
    ToolBoxItem* item = ShownItem(Cell(0));
    ASSERT_NE(item, nullptr);
    const glm::vec2 from = UiToScreen(item->GetGameObject());
    DragAlong({from, from + glm::vec2(300.0f, 0.0f), WorldToScreen({1.0f, -3.5f})}, 15);
    auto* placed = dynamic_cast<RopeConnectableObject*>(item->GameElement());
    auto* fixed = dynamic_cast<RopeConnectableObject*>(PartById("fixed"));
    ASSERT_TRUE(placed && fixed);
    StepGameSeconds(0.6);
    if (fromPlaced) {
      // The player's way: the fixed hook cannot be selected.
      PullTo(placed->ObjectID, glm::vec2(fixed->Connector.Get()->GetTransform().Position()));
      Lift();
      ASSERT_EQ(placed->ConnectedObject(), fixed);
    } else {
      // Called directly on the fixed hook, which makes it the owner of the rope, the reverse of
      // the branch above.
      fixed->Connect(placed);
    }
    RopeConnectableObject& owner = fromPlaced ? *placed : *fixed;

    Tap("UI Root/ButtonPlay");
    ASSERT_TRUE(GameManager::IsGameStarted);
    StepGameSeconds(2.0);
    // Both anchors are measured against the links of the one owner; a rope that had come loose at
    // either end would leave a gap there.
    EXPECT_LT(RopeGap(owner, *placed), 0.3f);
    EXPECT_LT(RopeGap(owner, *fixed), 0.3f);
    Screenshot(fromPlaced ? "rope-from-placed" : "rope-from-fixed");
    // Stop rebuilds the play area from its records; the second run holds as the first.
    Tap("UI Root/ButtonStop");
    StepGameSeconds(0.6);
    Tap("UI Root/ButtonPlay");
    ASSERT_TRUE(GameManager::IsGameStarted);
    StepGameSeconds(2.0);
    std::vector<RopeConnectableObject*> hooks;
    for (BaseObject* part : Parts()) {
      if (auto* hook = dynamic_cast<RopeConnectableObject*>(part)) hooks.push_back(hook);
    }
    // Also guards the indexing below, and shows that the rebuild neither lost nor doubled a hook.
    ASSERT_EQ(hooks.size(), 2u);
    // The hooks are looked up anew because the rebuild replaces the parts. Their order is not
    // relied on: the owner is the one that reports a link.
    RopeConnectableObject& rebuiltOwner = hooks[0]->IsConnected() ? *hooks[0] : *hooks[1];
    for (RopeConnectableObject* hook : hooks) EXPECT_LT(RopeGap(rebuiltOwner, *hook), 0.3f);
  }
}

}  // namespace
}  // namespace mechanova::testing
