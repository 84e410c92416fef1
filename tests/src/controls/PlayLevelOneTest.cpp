#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "engine/input/Input.h"
#include "src/core/ServiceLocator.h"
#include "src/shell/IDialogService.h"

namespace mechanova::testing {
namespace {

// Level 1 the way a player solves it: open the toolbox, drag the chute out to where the
// ball lands, press Play, and watch the ball roll into the goal flask.
TEST_F(ControlsTest, LevelOneIsWonThroughTouchesAlone) {
  NextGameScene() = GameSceneSetup{1, std::nullopt};
  engine::SceneManager::LoadScene(kGameScene);
  Step();
  manager = engine::GameObject::Find("UI Root")->GetComponent<GameManager>();
  ASSERT_NE(manager, nullptr);
  Step(30);
  // Whatever greets the player goes with the back key.
  for (int i = 0; i < 5 && ServiceLocator::Has<IDialogService>() &&
                  ServiceLocator::Get<IDialogService>()->HasOpenedDialogs();
       ++i) {
    engine::InputInjector::Press(engine::KeyCode::Escape);
    StepGameSeconds(1.0);
  }
  ASSERT_EQ(manager->HintObjects.size(), 1u);
  // Where the level's solution stands the chute.
  const glm::vec3 target = manager->HintObjects[0]->GetTransform().Position();

  OpenToolbox();
  ASSERT_TRUE(Panel()->IsExpanded());
  ToolBoxItem* chute = ShownItem(Cell(0));
  ASSERT_NE(chute, nullptr);
  // Out of the panel sideways, then down to the spot.
  const glm::vec2 from = UiToScreen(chute->GetGameObject());
  DragAlong({from, from + glm::vec2(300.0f, 0.0f), WorldToScreen(glm::vec2(target))}, 15);
  BaseObject* placed = chute->GameElement();
  ASSERT_NE(placed, nullptr);
  EXPECT_LT(glm::distance(glm::vec2(placed->GetTransform().Position()), glm::vec2(target)), 0.1f);
  EXPECT_FALSE(placed->ForbiddenPosition);
  Screenshot("level1-built");

  StepGameSeconds(0.6);
  Tap("UI Root/ButtonPlay");
  ASSERT_TRUE(GameManager::IsGameStarted);
  ASSERT_TRUE(Host().StepUntil(
      [&] { return manager->LevelOutcome() != GameManager::Outcome::Undecided; }, 60 * 20));
  EXPECT_EQ(manager->LevelOutcome(), GameManager::Outcome::Won);
  EXPECT_GE(manager->Stars(), 1);
}

}  // namespace
}  // namespace mechanova::testing
