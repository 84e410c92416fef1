// Collision and trigger callbacks: what reaches whom, when, with which values.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using ContactsTest = PhysicsTest;

TEST_F(ContactsTest, BallFallingOnABoxEntersWithItsFallingSpeed) {
  GameObject* ground = Make("Ground", {0, 0});
  AddBox(ground, {10, 1});
  GameObject* ball = Make("Ball", {0, 5.5f});
  Body(ball, RigidbodyType2D::Dynamic);
  AddCircle(ball, 0.5f);
  auto* log = ball->AddComponent<ContactLog>();
  auto* groundLog = ground->AddComponent<ContactLog>();

  ASSERT_TRUE(host().StepUntil([&] { return !log->collisions.empty(); }, 600));
  // It fell 4.5 units (bottom at 5, ground top at 0.5).
  float expected = std::sqrt(2.0f * 9.81f * 4.5f);
  const Collision2D& hit = log->collisions.front();
  EXPECT_NEAR(glm::length(hit.relativeVelocity()), expected, 0.05f * expected);
  EXPECT_GT(hit.relativeVelocity().y, 0.0f);  // the ground comes up at the ball
  EXPECT_EQ(hit.gameObject(), ground);
  ASSERT_GE(hit.contactCount(), 1);
  EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f);
  ASSERT_EQ(groundLog->collisions.size(), 1u);
  EXPECT_EQ(groundLog->collisions[0].gameObject(), ball);
  EXPECT_NEAR(groundLog->collisions[0].relativeVelocity().y, -hit.relativeVelocity().y, 1e-4f);
}

}  // namespace
}  // namespace physics_test
