#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "content/parts/PartCatalogue.h"

namespace mechanova::testing {
namespace {

LevelData Plain() {
  LevelData level;
  level.LevelTime = 60;
  level.LevelObjects = {Part(keys::Ground, {0.0f, -4.0f}, "ground"),
                        Part(keys::FlaskGoal, {3.0f, -3.3f}, "goal")};
  return level;
}

class CameraTest : public ControlsTest {
 protected:
  float Size() { return GameCamera()->orthographicSize; }
  glm::vec3 Position() { return GameCamera()->GetTransform().Position(); }
  // The view lies within the 20 x 11.25 background.
  void ExpectInsideBackground() {
    engine::Bounds view = CameraMovement::OrthographicBounds(Position());
    EXPECT_GE(view.Min().x, -10.0f - 1e-3f);
    EXPECT_LE(view.Max().x, 10.0f + 1e-3f);
    EXPECT_GE(view.Min().y, -5.625f - 1e-3f);
    EXPECT_LE(view.Max().y, 5.625f + 1e-3f);
  }
  void ZoomTo(float size) { GameCamera()->orthographicSize = size; }
  // Two fingers from a pair of points to another pair.
  void Pinch(glm::vec2 a0, glm::vec2 b0, glm::vec2 a1, glm::vec2 b1, int steps = 10) {
    auto& runner = Host().GetRunner();
    runner.PushEvent(engine::InputInjector::TouchDown(a0.x, a0.y, 0));
    runner.PushEvent(engine::InputInjector::TouchDown(b0.x, b0.y, 1));
    Step(2);
    for (int i = 1; i <= steps; ++i) {
      float t = static_cast<float>(i) / steps;
      glm::vec2 a = a0 + (a1 - a0) * t, b = b0 + (b1 - b0) * t;
      runner.PushEvent(engine::InputInjector::TouchMove(a.x, a.y, 0));
      runner.PushEvent(engine::InputInjector::TouchMove(b.x, b.y, 1));
      Step();
    }
    runner.PushEvent(engine::InputInjector::TouchUp(a1.x, a1.y, 0));
    runner.PushEvent(engine::InputInjector::TouchUp(b1.x, b1.y, 1));
    Step(2);
  }
  void DoubleTap(glm::vec2 at) {
    auto& runner = Host().GetRunner();
    for (int i = 0; i < 2; ++i) {
      runner.PushEvent(engine::InputInjector::TouchDown(at.x, at.y));
      Step();
      runner.PushEvent(engine::InputInjector::TouchUp(at.x, at.y));
      Step();
    }
  }
};

TEST_F(CameraTest, FitShowsTheBackgroundOrEveryPart) {
  Open(Plain());
  // Everything lies within the background: the view is the background, 20 x 11.25.
  EXPECT_NEAR(Size(), 5.625f, 1e-4f);
  EXPECT_NEAR(Movement()->MinZoom(), 5.625f, 1e-4f);

  // A wall whose right edge is at x = 12 widens the view to 25 units.
  LevelData wide = Plain();
  wide.LevelObjects.push_back(Part(keys::Wall, {11.5f, 0.0f}, "wall"));
  Open(wide);
  EXPECT_NEAR(Size(), 25.0f * 720.0f / 1280.0f / 2.0f, 1e-3f);
}

TEST_F(CameraTest, PanOnEmptyGroundStopsAtTheBackgroundsEdge) {
  Open(Plain());
  Step(5);
  // At the fitted size any pan would show beyond the background.
  Swipe({640.0f, 360.0f}, {400.0f, 300.0f});
  EXPECT_NEAR(Position().x, 0.0f, 1e-4f);

  ZoomTo(4.0f);
  // A finger drawn left moves the view right, as far as the background goes.
  Swipe({900.0f, 360.0f}, {700.0f, 360.0f});
  EXPECT_GT(Position().x, 0.5f);
  ExpectInsideBackground();
  for (int i = 0; i < 4; ++i) Swipe({1000.0f, 360.0f}, {200.0f, 360.0f});
  ExpectInsideBackground();
  EXPECT_GT(Position().x, 2.0f);
}

TEST_F(CameraTest, PinchZoomsWithinTheFittedSizeAndSizeFour) {
  Open(Plain());
  Step(5);
  // Fingers apart: closer in, but never past size 4.
  Pinch({600.0f, 360.0f}, {680.0f, 360.0f}, {500.0f, 360.0f}, {780.0f, 360.0f});
  EXPECT_NEAR(Size(), 4.0f, 1e-4f);
  ExpectInsideBackground();
  // Together again: back out, never past the fitted size.
  Pinch({400.0f, 360.0f}, {880.0f, 360.0f}, {620.0f, 360.0f}, {660.0f, 360.0f});
  EXPECT_NEAR(Size(), 5.625f, 1e-4f);
  ExpectInsideBackground();

  // A small pinch stays where the fingers leave it, about their midpoint.
  Pinch({600.0f, 360.0f}, {680.0f, 360.0f}, {590.0f, 360.0f}, {690.0f, 360.0f});
  EXPECT_LT(Size(), 5.625f);
  EXPECT_GT(Size(), 4.0f);
}

TEST_F(CameraTest, DoubleTapTogglesCloseUpAndOverview) {
  Open(Plain());
  Step(5);
  DoubleTap({800.0f, 500.0f});
  StepGameSeconds(1.2);
  EXPECT_NEAR(Size(), 4.0f, 1e-4f);
  Screenshot("zoomed");
  GameCamera()->GetTransform().SetPosition({1.0f, 0.5f, -10.0f});
  DoubleTap({800.0f, 500.0f});
  StepGameSeconds(1.2);
  EXPECT_NEAR(Size(), 5.625f, 1e-4f);
  EXPECT_NEAR(Position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(Position().y, 0.0f, 1e-3f);
}

TEST_F(CameraTest, PlayRecentresAndZoomsOutFully) {
  Open(Plain());
  Step(5);
  ZoomTo(4.0f);
  GameCamera()->GetTransform().SetPosition({2.0f, 1.0f, -10.0f});
  Tap("UI Root/ButtonPlay");
  ASSERT_TRUE(GameManager::IsGameStarted);
  StepGameSeconds(0.25);
  EXPECT_NEAR(Position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(Position().y, 0.0f, 1e-3f);
  EXPECT_NEAR(Position().z, -10.0f, 1e-3f);
  StepGameSeconds(1.0);
  EXPECT_NEAR(Size(), 5.625f, 1e-4f);
}

TEST_F(CameraTest, WheelZoomsAboutThePointerAndRightButtonPans) {
  Open(Plain());
  Step(5);
  auto& runner = Host().GetRunner();
  const glm::vec2 pointer{960.0f, 200.0f};
  runner.PushEvent(engine::InputInjector::MouseMove(pointer.x, pointer.y));
  Step();
  const glm::vec3 under = GameCamera()->ScreenToWorldPoint({pointer, 0.0f});
  runner.PushEvent(engine::InputInjector::MouseWheel(0, 1));
  Step();
  EXPECT_LT(Size(), 5.625f);
  const glm::vec3 still = GameCamera()->ScreenToWorldPoint({pointer, 0.0f});
  EXPECT_NEAR(still.x, under.x, 1e-3f);
  EXPECT_NEAR(still.y, under.y, 1e-3f);
  for (int i = 0; i < 20; ++i) {
    runner.PushEvent(engine::InputInjector::MouseWheel(0, 1));
    Step();
  }
  EXPECT_NEAR(Size(), 4.0f, 1e-4f);
  ExpectInsideBackground();

  const float x = Position().x;
  runner.PushEvent(engine::InputInjector::MouseDown(700.0f, 400.0f, 1));
  Step();
  runner.PushEvent(engine::InputInjector::MouseMove(600.0f, 400.0f));
  Step();
  runner.PushEvent(engine::InputInjector::MouseUp(600.0f, 400.0f, 1));
  Step();
  EXPECT_GT(Position().x, x);
  ExpectInsideBackground();

  for (int i = 0; i < 20; ++i) {
    runner.PushEvent(engine::InputInjector::MouseWheel(0, -1));
    Step();
  }
  EXPECT_NEAR(Size(), 5.625f, 1e-4f);
  EXPECT_NEAR(Position().x, 0.0f, 1e-3f);
}

TEST_F(CameraTest, RingLeavingTheScreenScrollsTheView) {
  Open(Plain());
  Step(5);
  const glm::vec3 start = Position();
  const float dt = static_cast<float>(Host().FrameSeconds());
  // At the fitted size there is nothing beyond the view to scroll to.
  Movement()->MoveCameraInBounds({100.0f, 100.0f, 0}, {-10.0f, 50.0f, 0}, {});
  EXPECT_EQ(Position(), start);
  ExpectInsideBackground();
  // Closer in, a rectangle over the left edge: one step to the left.
  ZoomTo(4.0f);
  EXPECT_TRUE(Movement()->MoveCameraInBounds({100.0f, 100.0f, 0}, {-10.0f, 50.0f, 0}, {}));
  EXPECT_NEAR(Position().x, start.x - 5.0f * dt, 1e-3f);
  // ... but never past the background's edge.
  for (int i = 0; i < 200; ++i) Movement()->MoveCameraInBounds({100, 100, 0}, {-10, 50, 0}, {});
  ExpectInsideBackground();
  // Within the screen and the background: no move.
  EXPECT_FALSE(Movement()->MoveCameraInBounds({400.0f, 400.0f, 0}, {300.0f, 300.0f, 0}, {}));
}

}  // namespace
}  // namespace mechanova::testing
