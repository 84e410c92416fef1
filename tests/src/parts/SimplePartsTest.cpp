// The ball's knock, and the simple parts' building and run shapes, each swapped for the run
// and back again afterwards.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/parts/BallObject.h"
#include "src/parts/ChuteObject.h"
#include "src/parts/MagnetObject.h"
#include "src/parts/TrampolineObject.h"
#include "src/parts/TubeObject.h"
#include "tests/src/parts/PartsFixture.h"

namespace parts_test {
namespace {

using mechanova::BaseObject;

// Spawns one or two parts, steps once, and puts them into the run by hand through Run. Collider
// states are read as a list of enabled flags and compared before, during and after the run, while
// movement is judged by a ball's position or velocity after a number of steps. Calling Deactivate
// on the part ends its run. The expected flag lists depend on the order in which the colliders are
// found in the part's tree, so adding or moving a collider in a part changes them.
class SimplePartsTest : public PartsFixture {
 protected:
  // Bodies are switched on before Activate, so whatever the part decides about its own bodies
  // there comes last and is not overwritten.
  static void Run(BaseObject& part) {
    for (auto* body : part.GetGameObject().GetComponentsInChildren<engine::Rigidbody2D>()) {
      body->SetSimulated(true);
    }
    part.Activate();
  }
  static std::vector<bool> Enabled(const BaseObject& part) {
    std::vector<bool> out;
    // Passing true takes in inactive objects too, so the list keeps its length and order when a
    // part switches a child on or off, and lists from different moments compare entry by entry.
    for (auto* c : part.GetGameObject().GetComponentsInChildren<engine::Collider2D>(true)) {
      out.push_back(c->Enabled());
    }
    return out;
  }
};

TEST_F(SimplePartsTest, TheBallKnocksLouderTheHarderItHits) {
  // Without gravity the ball keeps the speed it is given until it meets the floor, so the two
  // cases differ in impact speed alone.
  engine::Physics2D::SetGravity({0, 0});
  struct Case {
    float speed;
    float volume;
  };
  for (Case c : {Case{3.0f, 0.5f}, Case{12.0f, 1.0f}}) {
    SCOPED_TRACE(c.speed);
    auto* floor = Spawn("Parts/PlatformShort", {0, -1});
    auto* ball = Spawn<mechanova::BallObject>("Parts/Ball", {0, 0});
    Step(1);
    auto* source = ball->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    Run(*floor);
    Run(*ball);
    ball->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, -c.speed});
    // A softer knock shows itself as a volume below 1, which ends the wait. A full-volume knock
    // has no such sign, so for that case the condition holds at once and the 30 steps below give
    // the ball its time to arrive.
    Host().StepUntil([&] { return source->Volume() < 1.0f || c.volume == 1.0f; }, 60);
    Step(30);
    EXPECT_NEAR(source->Volume(), c.volume, 0.03f);
    // Both parts go before the next case, so the second ball does not meet the first one's
    // leftovers.
    engine::Destroy(&floor->GetGameObject());
    engine::Destroy(&ball->GetGameObject());
    Step(1);
  }
}

TEST_F(SimplePartsTest, APartWithoutASoundStaysSilent) {
  auto* ball = Spawn<mechanova::BallObject>("Parts/Ball", {0, 0});
  // The sound is removed before the first step, so that step already runs without one and no
  // AudioSource is expected after it.
  ball->ObjectSound = nullptr;
  auto* floor = Spawn("Parts/PlatformShort", {0, -1});
  Step(1);
  EXPECT_EQ(ball->GetComponent<engine::AudioSource>(), nullptr);
  Run(*floor);
  Run(*ball);
  Step(60);  // it lands without a sound to play
  // The floor stands at -1, so a ball still above that height has landed and not dropped past it.
  EXPECT_GT(ball->GetTransform().Position().y, -1.0f);
}

TEST_F(SimplePartsTest, TheChuteSwapsItsBuildingShapeForItsCurveAndBack) {
  auto* chute = Spawn<mechanova::ChuteObject>("Parts/Chute", {0, 0});
  Step(1);
  const std::vector<bool> building = Enabled(*chute);
  // The first flag is the building shape, the second the curve. The assertion stops the test here
  // if the starting state is not the expected one, as the later comparisons would mean little.
  ASSERT_EQ(building, (std::vector<bool>{true, false}));
  Run(*chute);
  EXPECT_EQ(Enabled(*chute), (std::vector<bool>{false, true}));
  chute->Deactivate();
  EXPECT_EQ(Enabled(*chute), building);
  EXPECT_TRUE(chute->GetComponent<engine::Collider2D>()->IsTrigger());
}

TEST_F(SimplePartsTest, AChuteSendsABallOffSidewaysAndAFlippedOneTheOtherWay) {
  struct Case {
    float turn;  // about the vertical axis
    // The sign of the expected exit direction, which also mirrors the ball's starting point.
    float side;
  };
  for (Case c : {Case{0.0f, 1.0f}, Case{180.0f, -1.0f}}) {
    SCOPED_TRACE(c.turn);
    auto* chute = Spawn<mechanova::ChuteObject>("Parts/Chute", {0, 0});
    chute->SetRotation({0.0f, c.turn, 0.0f});
    // With side 1 the ball starts at x -0.3 and must leave with a velocity above 1; with side -1
    // it starts at 0.3 and must leave below -1, which the product with side turns into the same
    // check.
    auto* ball = Spawn("Parts/Ball", {-0.3f * c.side, 1.2f});
    Step(1);
    Run(*chute);
    Run(*ball);
    Step(90);
    EXPECT_GT(ball->GetComponent<engine::Rigidbody2D>()->Velocity().x * c.side, 1.0f);
    engine::Destroy(&chute->GetGameObject());
    engine::Destroy(&ball->GetGameObject());
    Step(1);
  }
}

TEST_F(SimplePartsTest, TheTubeTradesItsShapeForItsWallsAndKeepsThemAfter) {
  auto* tube = Spawn<mechanova::TubeObject>("Parts/Tube", {0, 0});
  Step(1);
  auto* shape = tube->GetComponent<engine::Collider2D>();
  EXPECT_TRUE(shape->Enabled());
  EXPECT_FALSE(tube->edge1->Enabled());
  EXPECT_FALSE(tube->edge2->Enabled());
  Run(*tube);
  EXPECT_FALSE(shape->Enabled());
  EXPECT_TRUE(tube->edge1->Enabled());
  EXPECT_TRUE(tube->edge2->Enabled());

  // A ball rolls through between the walls.
  auto* ball = Spawn("Parts/Ball", {-0.9f, 0});
  Step(1);
  Run(*ball);
  ball->GetComponent<engine::Rigidbody2D>()->SetVelocity({4, 0});
  Step(40);
  // From -0.9 the ball has to cross the tube's middle at 0 to get past 1.2, and a height above
  // -0.4 shows that the lower wall carried it.
  EXPECT_GT(ball->GetTransform().Position().x, 1.2f);
  EXPECT_GT(ball->GetTransform().Position().y, -0.4f);

  tube->Deactivate();
  EXPECT_TRUE(shape->Enabled());
  // Unlike the chute, the tube does not return to its first state: its shape comes back, but the
  // walls stay enabled beside it.
  EXPECT_TRUE(tube->edge1->Enabled());
  EXPECT_TRUE(tube->edge2->Enabled());
}

TEST_F(SimplePartsTest, TheTrampolineMatIsLiveOnlyInTheRun) {
  auto* trampoline = Spawn<mechanova::TrampolineObject>("Parts/Trampoline", {0, -2});
  Step(1);
  engine::Rigidbody2D* mat = trampoline->_trampPart.Get();
  EXPECT_EQ(mat->BodyType(), engine::RigidbodyType2D::Static);
  EXPECT_FALSE(mat->Simulated());
  EXPECT_FALSE(trampoline->_tampCollider->ActiveSelf());
  const std::vector<bool> building = Enabled(*trampoline);
  ASSERT_EQ(building, (std::vector<bool>{true, false, false}));

  Run(*trampoline);
  EXPECT_EQ(mat->BodyType(), engine::RigidbodyType2D::Dynamic);
  EXPECT_TRUE(mat->Simulated());
  EXPECT_TRUE(trampoline->_tampCollider->ActiveSelf());
  EXPECT_EQ(Enabled(*trampoline), (std::vector<bool>{false, true, true}));

  // A dropped ball comes back up most of the way.
  auto* ball = Spawn("Parts/Ball", {0, 1});
  Step(1);
  Run(*ball);
  // Heights count only once the ball has been below -1.3. Otherwise its starting height of 1 would
  // satisfy the check on highest without a bounce.
  float highest = -10.0f;
  bool landed = false;
  for (int i = 0; i < 240; ++i) {
    Step(1);
    float y = ball->GetTransform().Position().y;
    if (y < -1.3f) landed = true;
    if (landed) highest = std::max(highest, y);
  }
  EXPECT_TRUE(landed);
  EXPECT_GT(highest, 0.0f);
  EXPECT_NEAR(mat->GetTransform().LocalPosition().y, 0.19f, 0.05f);  // pinned to its stand

  trampoline->Deactivate();
  EXPECT_EQ(mat->BodyType(), engine::RigidbodyType2D::Static);
  EXPECT_FALSE(mat->Simulated());
  EXPECT_FALSE(trampoline->_tampCollider->ActiveSelf());
  EXPECT_EQ(Enabled(*trampoline), building);
}

TEST_F(SimplePartsTest, TheMagnetsFieldPullsOnlyDuringTheRun) {
  auto* magnet = Spawn<mechanova::MagnetObject>("Parts/Magnet", {0, 1});
  auto* ball = Spawn("Parts/Ball", {0, -0.2f});
  Step(1);
  auto* source = magnet->GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->Loop());
  EXPECT_FALSE(magnet->FieldArea()->Enabled());
  EXPECT_FALSE(magnet->MagneticParticles->ActiveSelf());

  Run(*magnet);
  EXPECT_TRUE(magnet->FieldArea()->Enabled());
  EXPECT_TRUE(magnet->FieldArea()->IsTrigger());
  EXPECT_FALSE(magnet->MagnetShape()->IsTrigger());
  EXPECT_TRUE(magnet->MagneticParticles->ActiveSelf());

  Run(*ball);
  Step(60);
  // The ball started at -0.2, below the magnet at 1, so it has to be lifted to get above 0.
  EXPECT_GT(ball->GetTransform().Position().y, 0.0f);  // drawn up to the poles

  magnet->Deactivate();
  EXPECT_FALSE(magnet->FieldArea()->Enabled());
  EXPECT_FALSE(magnet->MagneticParticles->ActiveSelf());
  EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace parts_test
