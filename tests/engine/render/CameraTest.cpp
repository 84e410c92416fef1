/*
 * Checks the camera's mapping between world and screen, the extent of its view, and which camera
 * counts as the main one. The fixture's cameras stand at z = -10, so points on the plane z = 0
 * have a screen depth of 10.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Screen.h"

namespace {

using render_test::RenderFixture;

class CameraTest : public RenderFixture {};

TEST_F(CameraTest, WorldPointGoesToTheScreenAndBack) {
  struct Case {
    float size;
    glm::vec2 at;
    float turn;  // degrees in the plane
    glm::vec3 world;
  };
  const Case cases[] = {
      {5.0f, {0, 0}, 0, {0, 0, 0}},        {5.0f, {0, 0}, 0, {2.5f, -1.25f, 0}},
      {3.0f, {4, -2}, 0, {7, 1, 0}},       {12.0f, {-30, 8}, 0, {-41, 13.5f, 0}},
      {5.0f, {1, 1}, 30, {3.5f, 0.5f, 0}}, {0.5f, {0, 0}, 0, {0.1f, 0.2f, 0}},
  };
  auto* camera = MakeCamera();
  for (const auto& c : cases) {
    camera->orthographicSize = c.size;
    camera->GetTransform().SetPosition({c.at, -10});
    camera->GetTransform().SetEulerAngles({0, 0, c.turn});
    glm::vec3 screen = camera->WorldToScreenPoint(c.world);
    // The third component is the distance in front of the camera. Passing 10 from z = -10 lands
    // back on the plane z = 0, where the cases' points lie.
    glm::vec3 back = camera->ScreenToWorldPoint({screen.x, screen.y, 10.0f});
    EXPECT_NEAR(back.x, c.world.x, 1e-3f) << c.size;
    EXPECT_NEAR(back.y, c.world.y, 1e-3f) << c.size;
    EXPECT_NEAR(back.z, 0.0f, 1e-3f);
    EXPECT_NEAR(screen.z, 10.0f, 1e-3f);
  }
}

TEST_F(CameraTest, ScreenOriginIsBottomLeftAndSizeIsHalfTheHeight) {
  auto* camera = MakeCamera(5.0f, {3, 2});
  ASSERT_EQ(engine::Screen::Width(), 1280);
  ASSERT_EQ(engine::Screen::Height(), 720);
  // The width follows from the window's shape: 5 x 1280 / 720 is about 8.89 units to either side
  // of the camera's x of 3.
  float halfWidth = 5.0f * 1280.0f / 720.0f;
  glm::vec3 bottomLeft = camera->WorldToScreenPoint({3 - halfWidth, 2 - 5.0f, 0});
  EXPECT_NEAR(bottomLeft.x, 0.0f, 1e-3f);
  EXPECT_NEAR(bottomLeft.y, 0.0f, 1e-3f);
  glm::vec3 topRight = camera->ScreenToWorldPoint({1280, 720, 0});
  EXPECT_NEAR(topRight.x, 3 + halfWidth, 1e-3f);
  EXPECT_NEAR(topRight.y, 7.0f, 1e-3f);
  EXPECT_NEAR(topRight.z, -10.0f, 1e-3f);  // depth 0 is the camera's own plane
  engine::Bounds view = camera->ViewBounds();
  EXPECT_NEAR(view.Size().x, halfWidth * 2, 1e-3f);
  EXPECT_NEAR(view.Size().y, 10.0f, 1e-3f);
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstToDraw) {
  EXPECT_EQ(engine::Camera::Main(), nullptr);
  auto* ui = MakeCamera(540, {0, 0}, "UICamera");
  ui->depth = 5;
  auto* game = MakeCamera(5, {0, 0}, "GameCamera");
  game->depth = 1;
  // With no camera tagged, the lower depth draws first and wins: 1 against 5, although the other
  // camera was made earlier.
  EXPECT_EQ(engine::Camera::Main(), game);
  ui->GetGameObject().SetTag("MainCamera");
  EXPECT_EQ(engine::Camera::Main(), ui);
  // A disabled camera is passed over even when it carries the tag, so the choice falls back to
  // draw order.
  ui->SetEnabled(false);
  EXPECT_EQ(engine::Camera::Main(), game);
  EXPECT_EQ(engine::Camera::Find("GameCamera"), game);
  EXPECT_EQ(engine::Camera::Find("Nothing"), nullptr);
}

}  // namespace
