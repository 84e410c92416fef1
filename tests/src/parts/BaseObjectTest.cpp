// What every part shares: press and held drag by finger, the screen-bounds box, the
// forbidden position and its blink, the flip, the hint look, tinting and outlines, and the
// switch between building and the run.
#include <gtest/gtest.h>

#include "engine/input/InputInjector.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Guid.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Time.h"
#include "src/parts/BallObject.h"
#include "src/parts/Shadow.h"
#include "tests/src/parts/PartsFixture.h"

namespace parts_test {
namespace {

using engine::InputInjector;
using mechanova::BaseObject;

constexpr const char* kBall = "Parts/Ball";
constexpr const char* kChute = "Parts/Chute";

// Runs routines the way the level controller does: on a component of its own.
class RoutineHost : public engine::Component {};

class BaseObjectTest : public PartsFixture {
 protected:
  void Down(glm::vec2 world, int finger = 0) {
    glm::vec2 at = ScreenOf(world);
    InputInjector::Push(InputInjector::TouchDown(at.x, at.y, finger));
  }
  void Move(glm::vec2 world, int finger = 0) {
    glm::vec2 at = ScreenOf(world);
    InputInjector::Push(InputInjector::TouchMove(at.x, at.y, finger));
  }
  void Up(glm::vec2 world, int finger = 0) {
    glm::vec2 at = ScreenOf(world);
    InputInjector::Push(InputInjector::TouchUp(at.x, at.y, finger));
  }
  static glm::vec2 At(const BaseObject* part) { return glm::vec2(part->GetTransform().Position()); }
};

TEST_F(BaseObjectTest, AShortPressSelectsThePartAndAHeldOneMovesItSmoothly) {
  EnableTouches();
  RecordingRing* ring = AddRing();
  auto* ball = Spawn(kBall, {0, 0});
  ball->IsDraggable = true;
  Step(2);

  // Down and up within three frames (0.05 s): selected, not moved.
  Down({0, 0});
  Step(1);
  Move({2, 1});
  Step(1);
  Up({2, 1});
  Step(2);
  EXPECT_EQ(ring->ActiveObject(), ball);
  EXPECT_FALSE(ball->IsPressed());
  EXPECT_EQ(At(ball), glm::vec2(0, 0));

  // Held: once 0.1 s have passed it closes in on the finger, a share of the gap per frame.
  Down({0, 0});
  Step(8);
  Move({2, 1});
  Step(1);
  glm::vec2 first = At(ball);
  EXPECT_GT(first.x, 0.0f);
  EXPECT_LT(first.x, 2.0f);  // 1/60 s x 50 = 0.83 of the way, not all of it
  EXPECT_NEAR(first.y * 2.0f, first.x, 1e-3f);
  Step(10);
  EXPECT_NEAR(At(ball).x, 2.0f, 1e-3f);
  EXPECT_NEAR(At(ball).y, 1.0f, 1e-3f);
  Up({2, 1});
  Step(2);
  Move({-3, 0});
  Step(5);
  EXPECT_NEAR(At(ball).x, 2.0f, 1e-3f);
}

TEST_F(BaseObjectTest, TwoFingersDownDoNotDrag) {
  EnableTouches();
  AddRing();
  auto* ball = Spawn(kBall, {0, 0});
  ball->IsDraggable = true;
  Step(2);
  Down({0, 0}, 0);
  Down({5, 3}, 1);
  Step(10);
  Move({2, 1}, 0);
  Step(10);
  EXPECT_EQ(At(ball), glm::vec2(0, 0));
}

TEST_F(BaseObjectTest, ADraggedPartStaysInsideTheScreenBounds) {
  EnableTouches();
  AddRing({8.0f, 6.0f});  // x in -4..4, y in -3..3
  auto* ball = Spawn(kBall, {0, 0});
  ball->IsDraggable = true;
  Step(2);
  Down({0, 0});
  Step(8);
  Move({7, -5});
  Step(20);
  // The ball's 0.25 radius ends against the box's edges.
  EXPECT_NEAR(At(ball).x, 3.75f, 1e-3f);
  EXPECT_NEAR(At(ball).y, -2.75f, 1e-3f);
}

TEST_F(BaseObjectTest, FixedPartsAndPressesBlockedByAForbiddenPartDoNotSelect) {
  EnableTouches();
  RecordingRing* ring = AddRing();
  Spawn(kBall, {-3, 0})->IsDraggable = false;  // as the builder leaves a level's own part
  auto* other = Spawn(kBall, {3, 0});
  other->IsDraggable = true;
  Step(2);

  // A fixed part dismisses the selection instead.
  Down({-3, 0});
  Step(2);
  Up({-3, 0});
  Step(2);
  EXPECT_EQ(ring->ActiveObject(), nullptr);
  EXPECT_EQ(ring->disables, 1);

  // While the selected part stands where it must not, another part ignores the press.
  auto* selected = Spawn(kBall, {0, 3});
  ring->active = selected;
  ring->forbidden = true;
  Down({3, 0});
  Step(12);
  Move({4, 1});
  Step(5);
  EXPECT_EQ(ring->ActiveObject(), selected);
  EXPECT_FALSE(other->IsPressed());
  EXPECT_EQ(At(other), glm::vec2(3, 0));
}

TEST_F(BaseObjectTest, APartDraggedOntoAnotherIsForbiddenUntilMovedOff) {
  EnableTouches();
  RecordingRing* ring = AddRing();
  auto* chute = Spawn(kChute, {2, 0});
  auto* ball = Spawn(kBall, {-3, 0});
  ball->IsDraggable = true;
  Step(2);

  Down({-3, 0});
  Step(8);
  Move({2, -0.4f});  // into the chute's block
  Step(15);
  EXPECT_TRUE(ball->ForbiddenPosition);
  EXPECT_TRUE(ring->IsForbiddenPosition());
  EXPECT_FALSE(chute->ForbiddenPosition);  // only the selected part is marked

  Move({-3, 0});
  Step(15);
  EXPECT_FALSE(ball->ForbiddenPosition);
  EXPECT_FALSE(ring->IsForbiddenPosition());
  Up({-3, 0});
  Step(2);
}

TEST_F(BaseObjectTest, OverlapsMarkNothingInTheEditorOrForAPartNotSelected) {
  AddRing();
  auto* a = Spawn(kBall, {0, 0});
  auto* b = Spawn(kBall, {0.1f, 0});
  Step(3);
  EXPECT_FALSE(a->ForbiddenPosition);
  EXPECT_FALSE(b->ForbiddenPosition);

  mechanova::GameManager::IsEditorMode = true;
  a->SetFeedbackControlPosition();
  Step(3);
  EXPECT_FALSE(a->ForbiddenPosition);
  mechanova::GameManager::IsEditorMode = false;
  Step(3);
  EXPECT_TRUE(a->ForbiddenPosition);
}

TEST_F(BaseObjectTest, TheRedBlinkStopsOnceThePartIsMovedOut) {
  RecordingRing* ring = AddRing();
  auto* ball = Spawn(kBall, {0, 0});
  Step(2);
  auto* host = zone->AddComponent<RoutineHost>();
  auto* sprite = ball->GetComponent<engine::SpriteRenderer>();

  ball->SetFeedbackControlPosition();
  ball->SetForbiddenPosition(true);
  host->StartCoroutine(ball->SetAnimForbidden(3));
  Step(3);
  EXPECT_EQ(sprite->color.g, 0.0f);  // red
  EXPECT_EQ(sprite->color.r, 1.0f);

  ball->SetForbiddenPosition(false);
  ball->SetSpriteColor(engine::Color::White());
  Step(200);
  EXPECT_EQ(sprite->color.g, 1.0f);  // left alone from then on
  EXPECT_FALSE(ring->IsForbiddenPosition());

  // Still forbidden after the last cycle: the ring's forbidden tint is put back.
  ball->SetForbiddenPosition(true);
  ring->forbidden = false;
  host->StartCoroutine(ball->SetAnimForbidden(0));
  EXPECT_TRUE(ring->IsForbiddenPosition());
}

TEST_F(BaseObjectTest, PressingAnyPartDuringARunDismissesTheSelection) {
  RecordingRing* ring = AddRing();
  auto* ball = Spawn(kBall, {0, 0});
  ball->IsDraggable = true;
  Step(2);
  ring->active = ball;
  mechanova::GameManager::IsGameStarted = true;
  ball->OnPress(true);
  EXPECT_EQ(ring->disables, 1);
  ball->OnPress(false);
  EXPECT_EQ(ring->disables, 1);  // a release does nothing more
  Step(10);
  EXPECT_EQ(At(ball), glm::vec2(0, 0));
}

TEST_F(BaseObjectTest, TurnFlipsAboutTheVerticalAxis) {
  struct Case {
    float from;
    float to;
  };
  for (Case c : {Case{180.0f, 0.0f}, Case{0.0f, 180.0f}, Case{10.0f, 180.0f}}) {
    SCOPED_TRACE(c.from);
    auto* chute = Spawn(kChute, {0, 0});
    chute->GetTransform().SetEulerAngles({0.0f, c.from, 30.0f});
    Step(1);
    chute->Turn();
    Host().StepSeconds(0.3);
    glm::vec3 angles = chute->GetTransform().EulerAngles();
    EXPECT_NEAR(std::fmod(angles.y + 360.0f, 360.0f), c.to, 0.1f);
    EXPECT_TRUE(chute->GetTransform().IsMirrored2D() == (c.to == 180.0f));
    engine::Destroy(&chute->GetGameObject());
  }
}

TEST_F(BaseObjectTest, AHintPartIsTransparentStillAndUntouchable) {
  auto* chute = Spawn(kChute, {0, 0});
  chute->isHintObject = true;
  Step(2);
  for (auto* body : chute->GetGameObject().GetComponentsInChildren<engine::Rigidbody2D>(true)) {
    EXPECT_EQ(body->BodyType(), engine::RigidbodyType2D::Static);
  }
  for (auto* collider : chute->GetGameObject().GetComponentsInChildren<engine::Collider2D>(true)) {
    EXPECT_FALSE(collider->Enabled());
  }
  for (auto* shadow : chute->GetGameObject().GetComponentsInChildren<mechanova::Shadow>(true)) {
    EXPECT_FALSE(shadow->Enabled());
  }
  for (auto* sprite :
       chute->GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    EXPECT_EQ(sprite->color.a, 0.0f);
  }
  // Outside the editor a hint part does nothing on Play.
  chute->Activate();
  EXPECT_FALSE(chute->IsActive());

  // The revealed hint fades in to full white.
  auto* host = zone->AddComponent<RoutineHost>();
  host->StartCoroutine(chute->SetSpriteAnimColor());
  Step(120);
  EXPECT_EQ(chute->GetComponent<engine::SpriteRenderer>()->color, engine::Color::White());
}

TEST_F(BaseObjectTest, InTheEditorAHintPartIsGreenAndTakesPartInTheRun) {
  mechanova::GameManager::IsEditorMode = true;
  auto* chute = Spawn(kChute, {0, 0});
  chute->isHintObject = true;
  chute->IsDraggable = true;
  Step(2);
  auto* sprite = chute->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(sprite->color, engine::Color::Green());
  EXPECT_EQ(sprite->SharedMaterial(), nullptr);  // no outline in the editor
  chute->Activate();
  EXPECT_TRUE(chute->IsActive());
}

TEST_F(BaseObjectTest, TintsAndOutlinesSkipShadows) {
  auto* ball = Spawn(kBall, {0, 0});
  ball->IsDraggable = true;
  engine::GameObject* extra = engine::GameObject::Create("SHADOWX");
  extra->GetTransform().SetParent(&ball->GetTransform(), false);
  auto* extraSprite = extra->AddComponent<engine::SpriteRenderer>();
  Step(3);
  auto* own = ball->GetComponent<engine::SpriteRenderer>();
  auto* shadow = ball->GetComponent<mechanova::Shadow>()->ShadowSprite();
  ASSERT_NE(shadow, nullptr);
  const engine::Color shadowColor = shadow->color;

  ball->SetSpriteColor(engine::Color::Red());
  EXPECT_EQ(own->color, engine::Color::Red());
  EXPECT_EQ(extraSprite->color, engine::Color::Red());  // only the exact name is skipped
  EXPECT_EQ(shadow->color, shadowColor);

  ASSERT_NE(own->SharedMaterial(), nullptr);
  EXPECT_EQ(own->SharedMaterial()->shader, engine::Shader::SpriteOutline);
  EXPECT_EQ(extraSprite->SharedMaterial(), nullptr);  // no outline on "SHADOW..."

  // A fixed part keeps its own look.
  auto* fixed = Spawn(kBall, {3, 0});
  fixed->IsDraggable = false;
  Step(2);
  EXPECT_EQ(fixed->GetComponent<engine::SpriteRenderer>()->SharedMaterial(), nullptr);
}

TEST_F(BaseObjectTest, PlaceOnTopRaisesEveryPictureByFourEachTime) {
  auto* ball = Spawn(kBall, {0, 0});
  Step(2);
  auto* own = ball->GetComponent<engine::SpriteRenderer>();
  const int before = own->sortingOrder;
  ball->PlaceOnTop();
  ball->PlaceOnTop();
  EXPECT_EQ(own->sortingOrder, before + 8);
}

TEST_F(BaseObjectTest, StartGivesAnIdentityOnlyWhenThereIsNone) {
  auto* fresh = Spawn(kBall, {0, 0});
  auto* loaded = Spawn(kBall, {2, 0});
  loaded->ObjectID = "0b8e6f0e-5a2d-4c1b-9a53-1d7f8e2c4b6a";
  Step(1);
  EXPECT_TRUE(engine::Guid::IsValid(fresh->ObjectID));
  EXPECT_EQ(loaded->ObjectID, "0b8e6f0e-5a2d-4c1b-9a53-1d7f8e2c4b6a");
}

TEST_F(BaseObjectTest, ActivateRunsThePartAndDeactivatePutsItBack) {
  auto* ball = Spawn(kBall, {1, 2}, 30.0f);
  Step(2);
  auto* body = ball->GetComponent<engine::Rigidbody2D>();
  auto* shape = ball->GetComponent<engine::Collider2D>();
  body->SetSimulated(true);
  ball->Activate();
  EXPECT_EQ(body->BodyType(), engine::RigidbodyType2D::Dynamic);
  EXPECT_FALSE(shape->IsTrigger());
  Step(30);  // it falls and turns
  EXPECT_LT(ball->GetTransform().Position().y, 1.5f);

  ball->Deactivate();
  EXPECT_EQ(body->BodyType(), engine::RigidbodyType2D::Static);
  EXPECT_TRUE(shape->IsTrigger());
  EXPECT_NEAR(ball->GetTransform().Position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(ball->GetTransform().Position().y, 2.0f, 1e-5f);
  EXPECT_NEAR(ball->GetTransform().EulerAngles().z, 30.0f, 1e-3f);

  // A static part's body never turns dynamic.
  auto* chute = Spawn(kChute, {-4, 0});
  Step(1);
  chute->Activate();
  EXPECT_EQ(chute->GetComponent<engine::Rigidbody2D>()->BodyType(),
            engine::RigidbodyType2D::Static);
}

}  // namespace
}  // namespace parts_test
