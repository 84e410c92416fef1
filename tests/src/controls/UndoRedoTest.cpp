/*
 * Performs each kind of building step through real touches and keys, takes a level record after
 * each one, and then walks the history back and forward comparing the records. The helpers let the
 * game settle after each action, so a record is taken only when the step is finished. A second
 * test checks that a run neither adds to the history nor changes what was built.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "content/parts/PartCatalogue.h"
#include "src/controls/ConstructionHistory.h"
#include "src/parts/RopeConnectableObject.h"

namespace mechanova::testing {
namespace {

// One chute and one hook in the toolbox mean each placement empties its cell, so the next cell
// moves up. The fixed hook2 is there as the partner for the connect step.
LevelData Workshop() {
  LevelData level;
  level.LevelTime = 60;
  level.LevelObjects = {
      Part(keys::Ground, {0.0f, -5.0f}, "ground"),
      Part(keys::Hook, {3.0f, 2.0f}, "hook2"),
  };
  level.CartObjects = {{keys::Chute, 1}, {keys::Hook, 1}};
  return level;
}

class UndoTest : public ControlsTest {
 protected:
  ConstructionHistory* History() {
    return engine::GameObject::Find("UI Root/ConstructionHistory")
        ->GetComponent<ConstructionHistory>();
  }
  // The level as it would be saved, which makes it a record that SameConstruction can compare.
  LevelData Now() { return builder->SaveLevelData(); }
  void Settle() { StepGameSeconds(0.5); }
  // The held keys go down a step before the main key and come up after it has been handled, so the
  // game sees them as held throughout. An empty list gives a plain key press.
  void Keys(std::initializer_list<engine::KeyCode> held, engine::KeyCode key) {
    auto& runner = Host().GetRunner();
    for (engine::KeyCode k : held) runner.PushEvent(engine::InputInjector::KeyDown(k));
    Step();
    engine::InputInjector::Press(key);
    Step(2);
    for (engine::KeyCode k : held) runner.PushEvent(engine::InputInjector::KeyUp(k));
    Step();
    Settle();
  }
  // Drags the first shown item of toolbox cell `cell` out to the world point `to`.
  void Place(size_t cell, glm::vec2 to) {
    ToolBoxItem* item = ShownItem(Cell(cell));
    ASSERT_NE(item, nullptr);
    const glm::vec2 from = UiToScreen(item->GetGameObject());
    // The first leg goes 300 pixels sideways to leave the panel before heading for the target.
    DragAlong({from, from + glm::vec2(300.0f, 0.0f), WorldToScreen(to)}, 10);
    Settle();
  }
};

TEST_F(UndoTest, EachKindOfStepUndoesAndRedoesToTheSameRecord) {
  Open(Workshop());
  Step(5);
  // states[0] is the untouched level and states[i] the record after step i, so the history must
  // hold states.size() - 1 steps. The eight steps below make nine records.
  std::vector<LevelData> states{Now()};
  auto step = [&](const char* what) {
    SCOPED_TRACE(what);
    LevelData now = Now();
    // A step that changed nothing would let the undo comparison pass without proving anything.
    EXPECT_FALSE(ConstructionHistory::SameConstruction(states.back(), now)) << what;
    states.push_back(now);
    EXPECT_EQ(History()->StepCount(), states.size() - 1) << what;
  };

  OpenToolbox();
  Place(0, {-3.0f, -1.0f});  // placed from the toolbox
  step("place chute");
  Place(1, {-4.0f, 2.0f});  // its cell has moved up to the first place
  step("place hook");
  BaseObject* chute = nullptr;
  for (BaseObject* part : Parts()) {
    // rfind with position 0 is a test for the name's beginning.
    if (part->GetGameObject().Name().rfind("Chute", 0) == 0) chute = part;
  }
  ASSERT_NE(chute, nullptr);
  const std::string chuteId = chute->ObjectID;
  TapPart(chuteId, {0.0f, -0.6f});
  ASSERT_EQ(Ring()->ActiveObject(), chute);
  // Read after the tap, when the controls belong to the chute.
  const glm::vec2 handle = UiToScreen(*engine::GameObject::Find("FeedbackControl/ControlMove"));
  DragAlong({handle, handle + glm::vec2(80.0f, 40.0f)}, 10);  // moved
  Settle();
  step("move");
  Keys({}, engine::KeyCode::R);  // turned
  step("turn");
  Keys({}, engine::KeyCode::F);  // flipped
  step("flip");

  BaseObject* hook = nullptr;
  for (BaseObject* part : Parts()) {
    // The level's own hook has the same name beginning, so its id is excluded to leave the placed
    // one.
    if (part->GetGameObject().Name().rfind("Hook", 0) == 0 && part->ObjectID != "hook2")
      hook = part;
  }
  ASSERT_NE(hook, nullptr);
  TapPart(hook->ObjectID);
  ASSERT_EQ(Ring()->ActiveObject(), hook);
  const glm::vec2 connect = UiToScreen(*engine::GameObject::Find("FeedbackControl/ControlConnect"));
  DragAlong({connect, WorldToScreen({3.0f, 2.0f})}, 12);  // linked
  Settle();
  ASSERT_TRUE(dynamic_cast<RopeConnectableObject*>(hook)->IsConnected());
  step("connect");
  // Starts from the same handle spot, but lets go where there is no hook, which breaks the link.
  DragAlong({connect, WorldToScreen({0.0f, 4.0f})}, 12);  // unlinked
  Settle();
  step("disconnect");
  Keys({}, engine::KeyCode::Delete);  // sent back
  step("send back");

  // Back to the start, one step at a time, then forward again.
  for (size_t i = states.size() - 1; i > 0; --i) {
    Keys({engine::KeyCode::LeftControl}, engine::KeyCode::Z);
    EXPECT_TRUE(ConstructionHistory::SameConstruction(Now(), states[i - 1])) << "undo to " << i - 1;
  }
  EXPECT_FALSE(History()->CanUndo());
  // The toolbox shows both items again.
  EXPECT_EQ(Cell(0)->CountText(), "1");
  EXPECT_FALSE(Cell(0)->IsEmpty);
  EXPECT_FALSE(Cell(1)->IsEmpty);
  for (size_t i = 1; i < states.size(); ++i) {
    Keys({engine::KeyCode::LeftControl, engine::KeyCode::LeftShift}, engine::KeyCode::Z);
    EXPECT_TRUE(ConstructionHistory::SameConstruction(Now(), states[i])) << "redo to " << i;
  }
  EXPECT_FALSE(History()->CanRedo());
  // One undo followed by Ctrl+Y, the second shortcut for redo, must end at the last record again.
  Keys({engine::KeyCode::LeftControl}, engine::KeyCode::Z);
  Keys({engine::KeyCode::LeftControl}, engine::KeyCode::Y);
  EXPECT_TRUE(ConstructionHistory::SameConstruction(Now(), states.back()));
}

TEST_F(UndoTest, PlayAndStopKeepTheHistory) {
  Open(Workshop());
  Step(5);
  OpenToolbox();
  Place(0, {-3.0f, -1.0f});
  ASSERT_EQ(History()->StepCount(), 1u);
  // Taken before the run, in which parts may move, so that stopping has to restore exactly this.
  const LevelData built = Now();
  Tap("UI Root/ButtonPlay");
  ASSERT_TRUE(GameManager::IsGameStarted);
  StepGameSeconds(1.0);
  Tap("UI Root/ButtonStop");
  Settle();
  EXPECT_EQ(History()->StepCount(), 1u);
  EXPECT_TRUE(ConstructionHistory::SameConstruction(Now(), built));
  Keys({engine::KeyCode::LeftControl}, engine::KeyCode::Z);
  EXPECT_EQ(History()->StepCount(), 0u);
  // After the undo just the level's own two parts are left.
  EXPECT_EQ(Parts().size(), Workshop().LevelObjects.size());
}

}  // namespace
}  // namespace mechanova::testing
