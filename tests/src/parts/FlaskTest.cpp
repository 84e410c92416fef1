// The flask breaks only for a moving machine part during a run, reports once per shard,
// turns passable on any touch, and is whole again after the run.
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "src/parts/FlaskObject.h"
#include "tests/src/parts/PartsFixture.h"

namespace parts_test {
namespace {

using mechanova::BaseObject;
using mechanova::FlaskObject;

class FlaskTest : public PartsFixture {
 protected:
  FlaskTest() {
    flask = Spawn<FlaskObject>("Parts/FlaskGoal", {0, 0});
    flask->OnMechanicActivate = [this] { ++reports; };
    Step(1);
  }

  // What the level controller does at Play, for the parts given.
  static void Run(std::initializer_list<BaseObject*> parts) {
    for (BaseObject* part : parts) {
      for (auto* body : part->GetGameObject().GetComponents<engine::Rigidbody2D>()) {
        body->SetSimulated(true);
      }
      part->Activate();
    }
  }

  // A ball over the flask, falling onto it.
  BaseObject* DroppedBall() {
    auto* ball = Spawn("Parts/Ball", {0, 1.2f});
    Step(1);
    return ball;
  }

  bool Passable() const { return flask->GetComponent<engine::Collider2D>()->IsTrigger(); }

  FlaskObject* flask = nullptr;
  int reports = 0;
};

TEST_F(FlaskTest, ABallBreaksItAndEveryShardReportsInOneStep) {
  BaseObject* ball = DroppedBall();
  Run({flask, ball});
  ASSERT_TRUE(Host().StepUntil([&] { return reports > 0; }, 120));
  EXPECT_EQ(reports, 4);  // one call per shard, all in the same physics step
  EXPECT_TRUE(flask->IsMechanicActivated());
  EXPECT_TRUE(flask->IsBreaked());
  EXPECT_TRUE(Passable());
  for (auto& shard : flask->Parts) {
    EXPECT_EQ(shard->BodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_TRUE(shard->Simulated());
    EXPECT_TRUE(shard->GetGameObject().GetComponent<engine::Collider2D>()->Enabled());
  }
  EXPECT_EQ(flask->Crystal->GetComponent<engine::Animator>()->CurrentState(),
            FlaskObject::CrystalBurstState);
  // The ball falls on through the glass; the flask breaks once.
  Step(60);
  EXPECT_EQ(reports, 4);
  EXPECT_LT(ball->GetTransform().Position().y, -0.6f);
}

TEST_F(FlaskTest, ARopeLinkOnlyMakesItPassable) {
  // A link: a moving body that is no machine part.
  auto* link = engine::GameObject::Create("Link");
  link->SetLayer(mechanova::layers::RopeLinks);
  link->GetTransform().SetPosition({0, 0.9f, 0});
  link->AddComponent<engine::Rigidbody2D>()->SetMass(0.02f);
  link->AddComponent<engine::CircleCollider2D>()->SetRadius(0.05f);
  Run({flask});
  ASSERT_TRUE(Host().StepUntil([&] { return Passable(); }, 120));
  Step(30);
  EXPECT_EQ(reports, 0);
  EXPECT_FALSE(flask->IsBreaked());
  EXPECT_FALSE(flask->IsMechanicActivated());
}

TEST_F(FlaskTest, AWallThatTouchesItOnlyMakesItPassable) {
  // Both stand still: the overlap comes from the engine's own test.
  auto* wall = Spawn("Parts/Block", {0.7f, 0});
  Step(1);
  Run({flask, wall});
  Step(10);
  EXPECT_TRUE(Passable());
  EXPECT_EQ(reports, 0);
  EXPECT_FALSE(flask->IsBreaked());
}

TEST_F(FlaskTest, NothingBreaksItWhileTheMachineIsBuilt) {
  BaseObject* ball = DroppedBall();
  // Only the ball runs: the flask is still in its building state.
  Run({ball});
  Step(60);
  EXPECT_EQ(reports, 0);
  EXPECT_FALSE(flask->IsBreaked());
}

TEST_F(FlaskTest, AfterTheRunItIsWholeAndCanBreakAgain) {
  auto* crystalSprite = flask->Crystal->GetComponent<engine::SpriteRenderer>();
  const glm::vec3 crystalScale = flask->Crystal->GetTransform().LocalScale();
  std::vector<glm::vec3> places;
  for (auto& shard : flask->Parts) places.push_back(shard->GetTransform().LocalPosition());

  BaseObject* ball = DroppedBall();
  Run({flask, ball});
  ASSERT_TRUE(Host().StepUntil([&] { return reports > 0; }, 120));
  Step(30);
  flask->Deactivate();
  ball->Deactivate();
  Step(1);
  EXPECT_TRUE(Passable());
  for (size_t i = 0; i < flask->Parts.size(); ++i) {
    engine::Rigidbody2D* shard = flask->Parts[i].Get();
    EXPECT_NEAR(glm::distance(shard->GetTransform().LocalPosition(), places[i]), 0.0f, 1e-5f);
    EXPECT_NEAR(shard->GetTransform().EulerAngles().z, 0.0f, 1e-3f);
    EXPECT_EQ(shard->BodyType(), engine::RigidbodyType2D::Static);
    EXPECT_FALSE(shard->Simulated());
    EXPECT_FALSE(shard->GetGameObject().GetComponent<engine::Collider2D>()->Enabled());
  }
  EXPECT_EQ(flask->Crystal->GetTransform().LocalScale(), crystalScale);
  EXPECT_EQ(crystalSprite->color.a, 1.0f);

  reports = 0;
  Run({flask, ball});
  EXPECT_FALSE(flask->IsMechanicActivated());
  ASSERT_TRUE(Host().StepUntil([&] { return reports > 0; }, 120));
  EXPECT_EQ(reports, 4);
}

TEST_F(FlaskTest, WhileBuiltItIsMarkedForbiddenOneStepLater) {
  RecordingRing* ring = AddRing();
  flask->SetFeedbackControlPosition();
  Spawn("Parts/Ball", {0.2f, 0});
  Step(1);
  // The start of the overlap only makes it passable; the keeps-overlapping report marks it.
  Host().StepUntil([&] { return flask->ForbiddenPosition; }, 10);
  EXPECT_TRUE(flask->ForbiddenPosition);
  EXPECT_TRUE(ring->IsForbiddenPosition());
  EXPECT_EQ(reports, 0);
}

}  // namespace
}  // namespace parts_test
