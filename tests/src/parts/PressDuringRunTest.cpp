// In the game scene, touching any part while the machine runs puts it back to building.
#include <gtest/gtest.h>

#include "content/parts/PartCatalogue.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Camera.h"
#include "tests/src/level/GameSceneFixture.h"

namespace {

using mechanova::GameManager;
using mechanova::testing::Part;

// Starts a run through the manager, then pushes a touch into the engine's event queue at the
// screen position of a point on the chute. The press therefore takes the input path instead of
// calling a part directly.
class PressDuringRunTest : public mechanova::testing::GameSceneTest {};

TEST_F(PressDuringRunTest, TouchingAPartDuringTheRunStopsIt) {
  mechanova::LevelData level;
  level.LevelTime = 60;
  level.LevelObjects = {
      Part(mechanova::keys::Ground, {0, -5.2f}, "00000000-0000-4000-8000-000000000001"),
      Part(mechanova::keys::Chute, {0, -3.9f}, "00000000-0000-4000-8000-000000000002"),
      Part(mechanova::keys::FlaskGoal, {6, -4.4f}, "00000000-0000-4000-8000-000000000003")};
  Open(level);
  Step(3);
  manager->StartGame();
  Step(3);
  ASSERT_TRUE(GameManager::IsGameStarted);

  engine::Camera* camera = engine::Camera::Find("GameCamera");
  ASSERT_NE(camera, nullptr);
  // Half a unit left of and below the chute's centre at (0, -3.9).
  glm::vec3 at = camera->WorldToScreenPoint({-0.5f, -4.4f, 0.0f});  // on the chute's block
  Host().GetRunner().PushEvent(engine::InputInjector::TouchDown(at.x, at.y));
  // Steps between down and up let the press be handled before the release arrives.
  Step(2);
  Host().GetRunner().PushEvent(engine::InputInjector::TouchUp(at.x, at.y));
  Step(2);
  EXPECT_FALSE(GameManager::IsGameStarted);
  // Stopping must not lose the touched part.
  EXPECT_NE(PartById("00000000-0000-4000-8000-000000000002"), nullptr);
}

}  // namespace
