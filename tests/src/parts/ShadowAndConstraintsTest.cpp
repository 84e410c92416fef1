// Shadows follow their sprite and hide with their component; pinned pieces keep their
// place or stay upright; two colliders of one part can be kept apart.
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "src/parts/Constraints.h"
#include "src/parts/Shadow.h"
#include "tests/src/parts/PartsFixture.h"

namespace parts_test {
namespace {

using mechanova::Shadow;

class ShadowAndConstraintsTest : public PartsFixture {
 protected:
  // A falling body with a picture.
  engine::GameObject* Falling(const char* name) {
    auto* object = engine::GameObject::Create(name);
    object->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load("Art/Parts/Ball"));
    object->AddComponent<engine::Rigidbody2D>();
    object->AddComponent<engine::CircleCollider2D>()->SetRadius(0.25f);
    return object;
  }
};

TEST_F(ShadowAndConstraintsTest, TheShadowFollowsItsSpriteAndHidesWithItsComponent) {
  engine::GameObject* ball = Falling("Ball");
  auto* shadow = ball->AddComponent<Shadow>();
  Step(1);
  engine::GameObject* dark = shadow->ShadowObject();
  ASSERT_NE(dark, nullptr);
  EXPECT_EQ(dark->Name(), "SHADOW");
  EXPECT_EQ(dark->GetTransform().Parent(), &ball->GetTransform());
  EXPECT_EQ(shadow->ShadowSprite()->GetSprite(),
            ball->GetComponent<engine::SpriteRenderer>()->GetSprite());
  EXPECT_EQ(shadow->ShadowSprite()->color, engine::Color::FromBytes(0, 0, 0, 50));

  auto expectPlaced = [&] {
    glm::vec3 offset = dark->GetTransform().Position() - ball->GetTransform().Position();
    // Placed before each step, it lags the step's own turn by a few degrees at most.
    EXPECT_NEAR(offset.x, 0.1f, 0.02f);
    EXPECT_NEAR(offset.y, -0.1f, 0.02f);
  };
  ball->GetComponent<engine::Rigidbody2D>()->SetAngularVelocity(360.0f);
  Step(20);
  expectPlaced();  // down and to the right whatever the ball's turn

  shadow->SetEnabled(false);
  EXPECT_FALSE(dark->ActiveSelf());
  Step(20);
  shadow->SetEnabled(true);
  EXPECT_TRUE(dark->ActiveSelf());
  Step(2);  // the next physics step
  expectPlaced();

  // It takes over a new picture of its sprite (animations).
  auto other = engine::Sprite::Load("Art/Parts/Magnet");
  ball->GetComponent<engine::SpriteRenderer>()->SetSprite(other);
  Step(2);
  EXPECT_EQ(shadow->ShadowSprite()->GetSprite(), other);
}

TEST_F(ShadowAndConstraintsTest, APinnedPieceFallsWithItsPartButCannotSlideInIt) {
  engine::GameObject* part = Falling("Part");
  engine::GameObject* piece = engine::GameObject::Create("Piece");
  piece->GetTransform().SetParent(&part->GetTransform(), false);
  piece->GetTransform().SetLocalPosition({0.3f, 0.2f, 0.5f});
  piece->AddComponent<mechanova::ConstarintPosition>();
  engine::GameObject* upright = engine::GameObject::Create("Upright");
  upright->GetTransform().SetParent(&part->GetTransform(), false);
  upright->AddComponent<mechanova::ConstraintRotation>();
  Step(1);

  part->GetComponent<engine::Rigidbody2D>()->SetAngularVelocity(200.0f);
  piece->GetTransform().SetLocalPosition({1.0f, -1.0f, 0.7f});  // knocked out of place
  Step(30);
  EXPECT_EQ(piece->GetTransform().LocalPosition(), glm::vec3(0.3f, 0.2f, 0.7f));
  EXPECT_LT(piece->GetTransform().Position().y, -0.5f);  // it fell with the part
  EXPECT_NEAR(upright->GetTransform().EulerAngles().z, 0.0f, 1e-3f);
  EXPECT_GT(part->GetTransform().EulerAngles().z, 1.0f);
}

TEST_F(ShadowAndConstraintsTest, IgnoreCollisionKeepsTwoCollidersApart) {
  engine::GameObject* a = Falling("A");
  auto* b = engine::GameObject::Create("B");
  auto* floor = b->AddComponent<engine::BoxCollider2D>();
  floor->SetSize({4, 0.2f});
  b->GetTransform().SetPosition({0, -1, 0});
  auto* ignore = a->AddComponent<mechanova::IgnoreCollision>();
  ignore->Ignored = floor;
  Step(1);
  EXPECT_TRUE(
      engine::Physics2D::GetIgnoreCollision(*a->GetComponent<engine::Collider2D>(), *floor));
  Step(60);
  EXPECT_LT(a->GetTransform().Position().y, -1.5f);  // fell through
}

}  // namespace
}  // namespace parts_test
