// A player solves the first level with touches only: the chute out of the toolbox, Play.
#include <gtest/gtest.h>

#include "engine/platform/TextResources.h"
#include "engine/render/SpriteRenderer.h"
#include "src/controls/ControlsFixture.h"
#include "src/level/LevelText.h"

namespace mechanova::testing {
namespace {

TEST_F(ControlsTest, APlayerSolvesTheFirstLevelWithTheChuteFromTheToolbox) {
  LevelResult level = ParseLevelText(engine::TextResources::Load("Levels/L1").value_or(""));
  ASSERT_TRUE(level.Ok()) << level.Error;
  glm::vec2 solution{0.0f};
  for (const LevelDataObject& part : level.Level->LevelObjects) {
    if (part.IsCartObject) solution = part.Position;
  }
  Open(*level.Level, 1);
  Step(20);
  OpenToolbox();
  Screenshot("level1-toolbox");
  ToolBoxItem* chute = ShownItem(Cell(0));
  ASSERT_NE(chute, nullptr);
  const size_t before = Parts().size();
  // Out of the panel into the open, then down to where the ball will fall.
  auto& runner = Host().GetRunner();
  const glm::vec2 path[] = {UiToScreen(chute->GetGameObject()), WorldToScreen({0.0f, 0.0f}),
                            WorldToScreen(solution)};
  runner.PushEvent(engine::InputInjector::TouchDown(path[0].x, path[0].y));
  Step();
  // Small steps: the part is made where the finger crosses into the play area and keeps the
  // finger's offset from then on.
  for (int leg = 0; leg < 2; ++leg) {
    const int steps = leg == 0 ? 150 : 40;
    for (int i = 1; i <= steps; ++i) {
      glm::vec2 p = path[leg] + (path[leg + 1] - path[leg]) * (static_cast<float>(i) / steps);
      runner.PushEvent(engine::InputInjector::TouchMove(p.x, p.y));
      Step();
    }
  }
  Step(10);
  runner.PushEvent(engine::InputInjector::TouchUp(path[2].x, path[2].y));
  Step(2);
  ASSERT_EQ(Parts().size(), before + 1);
  BaseObject* placed = Parts().back();
  // Not quite there: a player drags the part itself a little, once or twice.
  for (int tries = 0; tries < 4; ++tries) {
    glm::vec2 now = placed->GetTransform().Position();
    if (glm::distance(now, solution) < 0.04f) break;
    StepGameSeconds(0.6);
    glm::vec2 grab = WorldToScreen(now + glm::vec2(-0.4f, 0.2f));
    Swipe(grab, grab + WorldToScreen(solution) - WorldToScreen(now), 20);
  }
  // A finger is no ruler: close to the solution is what a player manages.
  EXPECT_NEAR(placed->GetTransform().Position().x, solution.x, 0.1f);
  EXPECT_NEAR(placed->GetTransform().Position().y, solution.y, 0.1f);
  StepGameSeconds(0.6);
  Screenshot("level1-built");

  Tap("UI Root/ButtonPlay");
  ASSERT_TRUE(GameManager::IsGameStarted);
  StepGameSeconds(5.0);
  EXPECT_EQ(manager->LevelOutcome(), GameManager::Outcome::Won);
}

}  // namespace
}  // namespace mechanova::testing

namespace mechanova::testing {
namespace {

TEST_F(ControlsTest, APartDroppedOnAnotherIsForbiddenAndPlayRefusesIt) {
  LevelData level;
  level.LevelTime = 60;
  level.LevelObjects = {Part(keys::Platform, {0.0f, 1.0f}, "shelf"),
                        Part(keys::FlaskGoal, {4.0f, -1.0f}, "goal")};
  level.CartObjects = {{keys::Ball, 1}};
  Open(level);
  Step(20);
  OpenToolbox();
  ToolBoxItem* ball = ShownItem(Cell(0));
  ASSERT_NE(ball, nullptr);
  Swipe(UiToScreen(ball->GetGameObject()), WorldToScreen({0.0f, 1.0f}), 30);
  StepGameSeconds(0.3);
  BaseObject* placed = Parts().back();
  ASSERT_EQ(placed->GetGameObject().Name(), "Ball(Clone)");
  ASSERT_TRUE(placed->ForbiddenPosition);
  EXPECT_TRUE(Ring()->IsForbiddenPosition());

  Tap("UI Root/ButtonPlay");
  EXPECT_FALSE(GameManager::IsGameStarted);
  EXPECT_EQ(sounds->Count("sfx_wrong_position"), 1);
  EXPECT_EQ(Ring()->ActiveObject(), placed);
  Step(2);
  auto* sprite = placed->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_FLOAT_EQ(sprite->color.r, 1.0f);
  EXPECT_LT(sprite->color.g, 0.5f);
  Screenshot("forbidden-ball");
}

}  // namespace
}  // namespace mechanova::testing
