/*
 * Checks the selection ring: which handles it shows and where, its scale, its tint on a forbidden
 * part, and what its handles and keys do to the selected part. Some tests call the ring or its
 * static functions directly; others go through touches on the screen, where a part has to be
 * selected first because the handles stand around it. Most share a level with a chute and two
 * balls, whose parts are made draggable after opening; the editor test sets its mode before it
 * opens the level.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ControlsFixture.h"
#include "content/parts/PartCatalogue.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UISprite.h"
#include "src/controls/FeedbackHandles.h"

namespace mechanova::testing {
namespace {

// The two balls are only 0.5 apart, so the move handle of one reaches over the other.
LevelData Chutes() {
  LevelData level;
  level.LevelTime = 60;
  level.LevelObjects = {
      Part(keys::Ground, {0.0f, -4.0f}, "ground"),
      Part(keys::Chute, {-2.0f, 0.0f}, "chute"),
      Part(keys::Ball, {3.0f, 1.0f}, "ball"),
      Part(keys::Ball, {3.5f, 1.0f}, "neighbour"),
  };
  return level;
}

class RingTest : public ControlsTest {
 protected:
  void OpenChutes() {
    Open(Chutes());
    for (BaseObject* part : Parts()) part->IsDraggable = true;
    Step(3);
  }
  // Relative to the ring, so the result does not depend on where the selected part stands. The
  // handle must be shown.
  glm::vec3 HandleAt(const char* name) {
    return engine::GameObject::Find(std::string("FeedbackControl/") + name)
        ->GetTransform()
        .LocalPosition();
  }
  bool Shown(const char* name) {
    // Find does not return a hidden handle, so null here means hidden. The two other lookups
    // dereference the result and need a shown handle.
    return engine::GameObject::Find(std::string("FeedbackControl/") + name) != nullptr;
  }
  glm::vec2 HandleScreen(const char* name) {
    return UiToScreen(*engine::GameObject::Find(std::string("FeedbackControl/") + name));
  }
};

TEST_F(RingTest, HandlesGoClockwiseFromUpperRightByTheFlags) {
  OpenChutes();
  BaseObject* chute = PartById("chute");
  struct Case {
    bool rotatable, connectable, turnable;
    // Angles of rotate, connect, turn; < 0: hidden.
    float rotate, connect, turn;
  };
  // The visible handles close up, in the order rotate, connect, turn, from 45 degrees in steps of
  // 90. Without rotate, connect moves from 135 to 45 and turn from 225 to 135.
  const Case cases[] = {
      {true, false, false, 45, -1, -1},  {true, true, true, 45, 135, 225},
      {false, true, true, -1, 45, 135},  {false, false, true, -1, -1, 45},
      {false, false, false, -1, -1, -1},
  };
  for (const Case& c : cases) {
    chute->IsRotatable = c.rotatable;
    chute->IsConnectable = c.connectable;
    chute->IsTurnable = c.turnable;
    // The same part is given to the ring again for each case, so selecting it once more has to lay
    // out the handles by its new flags.
    Ring()->SetActiveGameObject(chute);
    const std::pair<const char*, float> handles[] = {
        {"ControlRotate", c.rotate}, {"ControlConnect", c.connect}, {"ControlTurn", c.turn}};
    for (auto [name, angle] : handles) {
      SCOPED_TRACE(std::string(name) + " for case " + std::to_string(c.rotate) + "/" +
                   std::to_string(c.connect) + "/" + std::to_string(c.turn));
      ASSERT_EQ(Shown(name), angle >= 0.0f);
      if (angle < 0.0f) continue;
      const float r = angle * 3.14159265f / 180.0f;
      // Sine for x and cosine for y, since the angle runs clockwise from straight up: 45 gives
      // about (70.7, 70.7) and 135 gives (70.7, -70.7).
      EXPECT_NEAR(HandleAt(name).x, 100.0f * std::sin(r), 1e-3f);
      EXPECT_NEAR(HandleAt(name).y, 100.0f * std::cos(r), 1e-3f);
    }
    // The move handle depends on none of the three flags, and the delete and cart handles stay
    // away outside editor mode.
    EXPECT_TRUE(Shown("ControlMove"));
    EXPECT_FALSE(Shown("ControlDelete"));
    EXPECT_FALSE(Shown("ControlEditorCart"));
  }
}

TEST_F(RingTest, RingScaleFollowsThePhysicalScreenSize) {
  struct Case {
    int width, height;
    float dpi, scale;
  };
  const Case cases[] = {
      {2048, 1536, 256.0f, 1.2f},   // 10-inch tablet
      {1920, 1080, 440.58f, 1.4f},  // 5-inch phone
      {480, 320, 164.8f, 1.8f},     // 3.5-inch phone
      {1280, 720, 160.0f, 1.2f},    // no display: the default density
  };
  for (const Case& c : cases) {
    // The size is the diagonal in pixels over the density: 2048 x 1536 has a diagonal of 2560, and
    // 2560 / 256 is 10 inches. Smaller screens get a larger ring, while the last case, about 9.2
    // inches, gets the same 1.2 as the tablet.
    EXPECT_NEAR(FeedbackControl::PhysicalSizeCoef(c.width, c.height, c.dpi), c.scale, 2e-3f)
        << c.width << "x" << c.height;
  }
}

TEST_F(RingTest, ForbiddenPartKeepsTheRingAndItsTint) {
  OpenChutes();
  BaseObject* ball = PartById("ball");
  TapPart("ball");
  ASSERT_EQ(Ring()->ActiveObject(), ball);
  // The ball is dropped onto its neighbour.
  ball->SetForbiddenPosition(true);
  ASSERT_TRUE(Ring()->IsForbiddenPosition());
  auto* handle =
      engine::GameObject::Find("FeedbackControl/ControlMove")->GetComponent<engine::UISprite>();
  // Checked before any frame runs: the tint reaches both the handle and the part's sprite within
  // the call itself.
  EXPECT_EQ(handle->color, Ring()->ForbiddenPositionColor);
  EXPECT_EQ(ball->GetComponent<engine::SpriteRenderer>()->color, Ring()->ForbiddenPositionColor);
  Step(3);
  Screenshot("forbidden");

  // Empty ground, a pinch start and Play all leave it selected.
  Swipe(WorldToScreen({0.0f, 3.0f}), WorldToScreen({0.0f, 3.0f}), 1);
  EXPECT_EQ(Ring()->ActiveObject(), ball);
  // Disable would otherwise drop the selection; while the position is forbidden it must leave the
  // part and the tint alone.
  Ring()->Disable();
  EXPECT_EQ(Ring()->ActiveObject(), ball);
  EXPECT_EQ(handle->color, Ring()->ForbiddenPositionColor);

  ball->SetForbiddenPosition(false);
  EXPECT_EQ(ball->GetComponent<engine::SpriteRenderer>()->color, engine::Color::White());
  // The same tap that was ignored above now deselects, so it was the forbidden position that held
  // the ring.
  Swipe(WorldToScreen({0.0f, 3.0f}), WorldToScreen({0.0f, 3.0f}), 1);
  EXPECT_EQ(Ring()->ActiveObject(), nullptr);
  // A ring without a part is parked far outside the view.
  EXPECT_GT(Ring()->GetTransform().Position().x, 5000.0f);
}

TEST_F(RingTest, MoveHandleOverANeighbourSelectsTheNeighbour) {
  OpenChutes();
  TapPart("ball");
  ASSERT_EQ(Ring()->ActiveObject(), PartById("ball"));
  // The neighbour's centre lies under the move handle's edge.
  const glm::vec2 over = WorldToScreen({3.45f, 1.0f});
  const glm::vec2 handle = HandleScreen("ControlMove");
  // Makes sure that the tap really lands on the handle. If it missed, it would select the
  // neighbour in the ordinary way and the test would prove nothing.
  ASSERT_LT(glm::distance(over, handle), 35.0f);
  Swipe(over, over, 1);
  EXPECT_EQ(Ring()->ActiveObject(), PartById("neighbour"));

  // Held over the part itself, the move handle drags it.
  StepGameSeconds(0.6);
  const glm::vec3 before = PartById("neighbour")->GetTransform().Position();
  // At 64 pixels a unit (720 pixels over 11.25 units) this is about 1.56 units left and 0.94 up,
  // beyond the limits of 1.0 and 0.5 checked below.
  Swipe(HandleScreen("ControlMove"), HandleScreen("ControlMove") + glm::vec2(-100.0f, 60.0f), 12);
  const glm::vec3 after = PartById("neighbour")->GetTransform().Position();
  EXPECT_LT(after.x, before.x - 1.0f);
  EXPECT_GT(after.y, before.y + 0.5f);
  EXPECT_EQ(Ring()->ActiveObject(), PartById("neighbour"));
}

TEST_F(RingTest, RotateHandleTurnsAsTheFingerSweepsEvenWhenFlipped) {
  // The angle the finger sweeps about the centre, for plain and mirrored parts.
  struct Case {
    glm::vec3 pointer;
    bool flipped;
    float angle;
  };
  const glm::vec2 right{1.0f, 0.0f};
  const Case cases[] = {
      {{0.0f, 2.0f, 0.0f}, false, 90.0f},    // quarter turn counter-clockwise
      {{0.0f, -2.0f, 0.0f}, false, -90.0f},  // clockwise
      {{0.0f, 2.0f, 0.0f}, true, -90.0f},    // mirrored: the z angle goes the other way
      {{0.0f, 0.0f, 0.0f}, false, 0.0f},     // the finger on the centre
  };
  for (const Case& c : cases) {
    // The part starts at 10 degrees with the finger to the right of the centre. A finger straight
    // above then gives 100, or -80 when flipped; a finger on the centre has no direction and
    // leaves 10.
    EXPECT_NEAR(FeedbackRotateControl::RotatedAngle({0, 0, 0}, c.pointer, 10.0f, right, c.flipped),
                10.0f + c.angle, 1e-3f);
  }
  // A press exactly on the centre has no direction to normalise, so the result is zero.
  EXPECT_EQ(FeedbackRotateControl::StartVector({1, 1, 0}, {1, 1, 0}), glm::vec2(0.0f));

  // On screen: a flipped chute follows a counter-clockwise finger counter-clockwise.
  OpenChutes();
  BaseObject* chute = PartById("chute");
  chute->GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
  TapPart("chute", {0.0f, -0.6f});
  ASSERT_EQ(Ring()->ActiveObject(), chute);
  auto screenAngle = [&] {
    // The up vector shows the turn as seen on screen. The z angle would not do, as it runs the
    // other way on a flipped part.
    glm::vec3 up = chute->GetTransform().Up();
    return std::atan2(up.y, up.x) * 180.0f / 3.14159265f;
  };
  const float before = screenAngle();
  const glm::vec2 centre = WorldToScreen({-2.0f, 0.0f});
  const glm::vec2 press = HandleScreen("ControlRotate");
  // Turning this arm about the centre keeps the finger at the handle's distance, so only the angle
  // changes.
  const glm::vec2 arm = press - centre;
  auto& runner = Host().GetRunner();
  runner.PushEvent(engine::InputInjector::TouchDown(press.x, press.y));
  Step();
  // Sweep 60 degrees counter-clockwise about the part's centre.
  for (int i = 1; i <= 12; ++i) {
    // Twelve steps of 5 degrees make the 60 that is expected below.
    const float a = 5.0f * i * 3.14159265f / 180.0f;
    glm::vec2 p = centre + glm::vec2(arm.x * std::cos(a) - arm.y * std::sin(a),
                                     arm.x * std::sin(a) + arm.y * std::cos(a));
    runner.PushEvent(engine::InputInjector::TouchMove(p.x, p.y));
    Step();
  }
  Screenshot("rotating");
  // While the finger is down the ring turns along with the part.
  EXPECT_NE(Ring()->GetTransform().EulerAngles().z, 0.0f);
  // The lift is reported in the corner of the screen, yet the part must keep the angle from the
  // last move.
  runner.PushEvent(engine::InputInjector::TouchUp(0, 0));
  Step(2);
  float turned = screenAngle() - before;
  // atan2 gives -180 to 180, so a turn across that border is off by 360: from 170 to -130 reads as
  // -300 and becomes 60.
  if (turned < -180.0f) turned += 360.0f;
  if (turned > 180.0f) turned -= 360.0f;
  EXPECT_NEAR(turned, 60.0f, 2.0f);
  // The ring stands upright again.
  EXPECT_NEAR(Ring()->GetTransform().EulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(RingTest, FlipHandleAndKeysTurnTheSelectedPart) {
  OpenChutes();
  BaseObject* chute = PartById("chute");
  TapPart("chute", {0.0f, -0.6f});
  ASSERT_EQ(Ring()->ActiveObject(), chute);
  Screenshot("ring");
  Tap("FeedbackControl/ControlTurn");
  // The flip needs time to finish, so the angle is read after a wait.
  StepGameSeconds(0.4);
  EXPECT_NEAR(chute->GetTransform().EulerAngles().y, 180.0f, 1e-2f);
  engine::InputInjector::Press(engine::KeyCode::F);
  Step(2);
  StepGameSeconds(0.4);
  EXPECT_NEAR(chute->GetTransform().EulerAngles().y, 0.0f, 1e-2f);

  auto& runner = Host().GetRunner();
  engine::InputInjector::Press(engine::KeyCode::R);
  Step(2);
  // One press turns 15 degrees clockwise, and angles are reported from 0 to 360, hence 345.
  EXPECT_NEAR(chute->GetTransform().EulerAngles().z, 345.0f, 1e-2f);
  // Shift goes down a frame before the first R and comes up after the second, so it is held for
  // both presses.
  runner.PushEvent(engine::InputInjector::KeyDown(engine::KeyCode::LeftShift));
  Step();
  engine::InputInjector::Press(engine::KeyCode::R);
  Step(2);
  engine::InputInjector::Press(engine::KeyCode::R);
  Step(2);
  runner.PushEvent(engine::InputInjector::KeyUp(engine::KeyCode::LeftShift));
  Step();
  // Two presses with shift add 30: 345 + 30 = 375, which is 15.
  EXPECT_NEAR(chute->GetTransform().EulerAngles().z, 15.0f, 1e-2f);
}

TEST_F(RingTest, EditorRingShowsEveryHandleAndMarkingTwiceUnmarks) {
  // Set before the level opens, so that the scene starts in editor mode.
  GameManager::IsEditorMode = true;
  LevelData level = Chutes();
  level.LevelObjects.push_back(Part(keys::Fan, {0.0f, 2.0f}, "fan"));
  level.CartObjects = {{keys::Fan, 2}};
  Open(level);
  Step(3);
  BaseObject* fan = PartById("fan");
  ASSERT_NE(fan, nullptr);
  Ring()->SetActiveGameObject(fan);
  Step(2);
  for (const char* name : {"ControlMove", "ControlRotate", "ControlConnect", "ControlTurn",
                           "ControlEditorCart", "ControlDelete"}) {
    EXPECT_TRUE(Shown(name)) << name;
  }
  Screenshot("ring-every-handle");
  // The starting mark is remembered and not assumed; the first tap must change it and the second
  // must bring it back.
  const bool marked = fan->isHintObject;
  Tap("FeedbackControl/ControlEditorCart");
  EXPECT_NE(fan->isHintObject, marked);
  // Keeps the two taps far enough apart that they are not taken for a double tap.
  StepGameSeconds(0.6);
  Tap("FeedbackControl/ControlEditorCart");
  EXPECT_EQ(fan->isHintObject, marked);
}

}  // namespace
}  // namespace mechanova::testing
