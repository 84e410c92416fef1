// Hooks and balloons tied by ropes.
#include <gtest/gtest.h>

#include "PartsFixture.h"
#include "content/parts/MachineTemplates.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "src/parts/BalloonObject.h"
#include "src/parts/Shadow.h"

namespace parts_test {
namespace {

using namespace mechanova;

// Ties hooks and balloons with ropes and checks the links, the fastenings and the motion during a
// run. Play raises the static GameManager::IsGameStarted before activating the parts, and the
// burst test lowers it again before Deactivate.
class RopePartsTest : public PartsFixture {
 protected:
  void Play(std::initializer_list<BaseObject*> parts) {
    GameManager::IsGameStarted = true;
    for (BaseObject* part : parts) part->Activate();
  }
};

TEST_F(RopePartsTest, TwoPartsTiedBothWaysGetTwoRopes) {
  auto* hook = Spawn<RopeConnectableObject>(templates::HookPath, {0, 3});
  auto* balloon = Spawn<BalloonObject>(templates::BalloonPath, {1, 1});
  Step();
  EXPECT_FALSE(hook->ConnectorSprite->ActiveSelf()) << "no fastening before a rope is tied";
  hook->Connect(balloon);
  // Ropes differ from belts here: tying back is allowed, and each part owns a rope of its own.
  balloon->Connect(hook);
  EXPECT_EQ(hook->GetConnectedObjectID(), balloon->ObjectID);
  EXPECT_EQ(balloon->GetConnectedObjectID(), hook->ObjectID);
  EXPECT_EQ(hook->Connection().Chains().size(), 2u);
  EXPECT_EQ(balloon->Connection().Chains().size(), 2u);
  // Unlinking hides the partner's fastening and keeps this part's own.
  hook->Diconnect();
  EXPECT_TRUE(hook->Connection().Empty());
  EXPECT_TRUE(hook->ConnectorSprite->ActiveSelf());
  EXPECT_FALSE(balloon->ConnectorSprite->ActiveSelf());
}

TEST_F(RopePartsTest, BalloonOnARopeRisesAndHangsFromTheHook) {
  EnableDisplay();
  auto* hook = Spawn<RopeConnectableObject>(templates::HookPath, {0, -2});
  auto* balloon = Spawn<BalloonObject>(templates::BalloonPath, {1.0f, -1.5f});
  Step();
  balloon->Connect(hook);
  Play({hook, balloon});
  Host().StepSeconds(3.0);
  Screenshot("balloon-on-rope");
  glm::vec3 knot = balloon->Connector->GetTransform().Position();
  glm::vec3 anchor = hook->Connector->GetTransform().Position();
  // Links sit 0.1 apart and n links have n - 1 gaps: 21 links make a length of 2.0.
  float length = 0.1f * static_cast<float>(balloon->Connection().Chains().size() - 1);
  // Up above the hook (the rope keeps some of the curve it was laid in), never stretched.
  EXPECT_NEAR(knot.x, anchor.x, 0.5f);
  // For a length of 2.0 the knot must be more than 1.2 above the anchor and, by the next check,
  // less than 2.2 away from it.
  EXPECT_GT(knot.y - anchor.y, 0.6f * length);
  EXPECT_LT(glm::length(glm::vec2(knot - anchor)), 1.05f * length + 0.1f);
}

TEST_F(RopePartsTest, BalloonBurstsOnceAndItsRemainsFall) {
  auto* balloon = Spawn<BalloonObject>(templates::BalloonPath, {0, 0});
  Step();
  Play({balloon});
  EXPECT_FALSE(balloon->IsExploded());
  balloon->Explode();
  // The repeated call must leave the balloon in the same burst state.
  balloon->Explode();
  EXPECT_TRUE(balloon->IsExploded());
  // The burst flag is set at once, but the sprite, collider and shadow are checked only after this
  // quarter second.
  Host().StepSeconds(0.25);
  EXPECT_FALSE(balloon->GetComponent<engine::SpriteRenderer>()->Enabled());
  EXPECT_FALSE(balloon->GetComponent<engine::PolygonCollider2D>()->Enabled());
  EXPECT_FALSE(balloon->GetComponent<Shadow>()->Enabled());
  // A scale of 1 gives the remains normal gravity; Deactivate must bring back the rising value.
  EXPECT_FLOAT_EQ(balloon->GetComponent<engine::Rigidbody2D>()->GravityScale(), 1.0f);
  GameManager::IsGameStarted = false;
  balloon->Deactivate();
  EXPECT_TRUE(balloon->GetComponent<engine::SpriteRenderer>()->Enabled());
  EXPECT_FLOAT_EQ(balloon->GetComponent<engine::Rigidbody2D>()->GravityScale(),
                  BalloonObject::RiseGravityScale);
  balloon->Activate();
  // The next activation must start with an unburst balloon, so the same part can burst again in a
  // later run.
  EXPECT_FALSE(balloon->IsExploded());
}

}  // namespace
}  // namespace parts_test
