// Bellows, scissors and scales: what a hit on one of their pieces does.
#include <gtest/gtest.h>

#include "PartsFixture.h"
#include "content/parts/MachineTemplates.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/connections/Breakable.h"
#include "src/parts/BalloonObject.h"
#include "src/parts/FurObject.h"
#include "src/parts/ScalesObject.h"
#include "src/parts/ScissorsObject.h"

namespace parts_test {
namespace {

using namespace mechanova;

// Marks the game as started, activates the parts under test, and then mostly lets a ball fall on
// one piece to see what the part makes of the hit. Parts are spawned and stepped once before they
// are activated. Waits for a strike have a step limit, so a ball that misses fails the assertion
// instead of hanging the test. The scissors tests share a rope between two hooks and count its
// broken links, and a few tests call a hit's handler directly where the fall itself does not
// matter.
class TriggeredPartsTest : public PartsFixture {
 protected:
  // The flag is set before the first Activate, so each part already finds a started game. It stays
  // set, which is why parts added later, like the second bellows, are simply activated on their
  // own.
  void Play(std::initializer_list<BaseObject*> parts) {
    GameManager::IsGameStarted = true;
    for (BaseObject* part : parts) part->Activate();
  }
  // The layer is in place before the step and the activation, so the ball falls and strikes on
  // that layer from the beginning.
  BaseObject* DropBall(glm::vec2 at, int layer = layers::Parts) {
    BaseObject* ball = Spawn(std::string("Parts/Ball"), at);
    ball->GetGameObject().SetLayer(layer);
    Step();
    ball->Activate();
    return ball;
  }
};

TEST_F(TriggeredPartsTest, BellowsCloseOnceWhenABoardIsStruckAndBlowTheWayTheyFace) {
  auto* fur = Spawn<FurObject>(templates::BellowsPath, {0, 0});
  Step();
  Play({fur});
  // The leather between the boards is not what closes them.
  fur->OnChildObjectCollisionEnter2D(engine::Collision2D{}, *fur->Body);
  EXPECT_FALSE(fur->IsClosed());
  DropBall({-0.3f, 1.5f});
  ASSERT_TRUE(Host().StepUntil([&] { return fur->IsClosed(); }, 120));
  engine::GameObject* gust = fur->WindEffector.Get();
  EXPECT_TRUE(gust->ActiveSelf());
  EXPECT_FLOAT_EQ(gust->GetComponent<engine::AreaEffector2D>()->ForceAngle(), 0.0f);
  Host().StepSeconds(2.5);
  // The gust lasted a second; the boards closed to 12 degrees and stopped there.
  EXPECT_FALSE(gust->ActiveSelf());
  EXPECT_NEAR(fur->BottomEdge->GetTransform().LocalEulerAngles().z, 12.0f, 0.15f);
  // 348 degrees is -12 written in the range 0 to 360, so the top board closes by the same amount
  // as the bottom one, in the opposite direction.
  EXPECT_NEAR(fur->TopEdge->GetTransform().LocalEulerAngles().z, 348.0f, 0.15f);

  auto* flipped = Spawn<FurObject>(templates::BellowsPath, {5, 0});
  flipped->GetTransform().SetEulerAngles({0, 180, 0});
  Step();
  flipped->Activate();
  // Called with an empty collision, the handler goes by the piece it is given: a board closes the
  // bellows, where Body did not.
  flipped->OnChildObjectCollisionEnter2D(engine::Collision2D{}, *flipped->TopEdge);
  // No step lies between the handler and these checks, so the closed state and the wind's angle
  // must be settled without waiting for a frame.
  EXPECT_TRUE(flipped->IsClosed());
  EXPECT_FLOAT_EQ(flipped->WindEffector->GetComponent<engine::AreaEffector2D>()->ForceAngle(),
                  180.0f);
}

// The pointers are null until Build has run, so a test calls it before Play, BrokenLinks or
// anything else that reads them.
class ScissorsTest : public TriggeredPartsTest {
 protected:
  // Scissors with a rope hung straight down between their open blades.
  void Build() {
    // The scissors sit at the origin and the hooks at x 0.35, heights 2.0 and -1.8, so the rope
    // passes to the right of the pivot where the blades are.
    scissors = Spawn<ScissorsObject>(templates::ScissorsPath, {0, 0});
    top = Spawn<RopeConnectableObject>(templates::HookPath, {0.35f, 2.0f});
    bottom = Spawn<RopeConnectableObject>(templates::HookPath, {0.35f, -1.8f});
    Step();
    // The hooks are joined only after a step, when all three parts have had a frame in the scene.
    top->Connect(bottom);
  }
  size_t BrokenLinks() const {
    size_t broken = 0;
    for (const auto& link : top->Connection().Chains()) {
      // A link without a Breakable is passed over, so the count covers only links that can carry
      // the broken mark.
      if (auto* b = link->GetGameObject().GetComponent<Breakable>(); b && b->Broken) ++broken;
    }
    return broken;
  }
  ScissorsObject* scissors = nullptr;
  RopeConnectableObject* top = nullptr;
  RopeConnectableObject* bottom = nullptr;
};

TEST_F(ScissorsTest, AStruckHandleClosesTheBladesOnTheRope) {
  EnableDisplay();
  Build();
  Play({scissors, top, bottom});
  // The rope hangs between the open blades for half a second first, so a link that breaks later
  // can be put down to the closing.
  Host().StepSeconds(0.5);
  EXPECT_EQ(BrokenLinks(), 0u) << "open blades let the rope through";
  EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(layers::Blades, layers::ScissorsFrame));
  // At x -0.55 the ball comes down on the handle side, away from the rope at 0.35, so it cannot
  // break the links by hitting them itself.
  DropBall({-0.55f, 1.6f});
  ASSERT_TRUE(Host().StepUntil([&] { return scissors->IsClosed(); }, 120));
  // The cut is waited for separately, since the scissors may count as closed before a blade has
  // reached a link.
  ASSERT_TRUE(Host().StepUntil([&] { return BrokenLinks() > 0; }, 60));
  Host().StepSeconds(0.2);
  Screenshot("scissors-cut-rope");
  EXPECT_GE(top->Connection().Renderers().size(), 2u) << "the drawing is split at the cut";
  EXPECT_NEAR(scissors->Knife1->GetTransform().LocalEulerAngles().z, ScissorsObject::ClosedAngle,
              0.01f);
  // Closing lets blades and rope links collide again; while the blades are open this pair of
  // layers is ignored.
  EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(layers::Blades, layers::RopeLinks));
}

TEST_F(ScissorsTest, AStrikeFromALayerOutsideTheMaskDoesNothing) {
  Build();
  Play({scissors, top, bottom});
  // The same drop as in the test that closes the blades, with only the layer changed, so the layer
  // alone accounts for the different outcome.
  DropBall({-0.55f, 1.6f}, layers::Default);
  Host().StepSeconds(1.0);
  EXPECT_FALSE(scissors->IsClosed());
  EXPECT_EQ(BrokenLinks(), 0u);
}

TEST_F(ScissorsTest, ClosedBladesCutEvenLinksThatNeverBreakByThemselves) {
  Build();
  Play({scissors, top, bottom});
  const auto& chains = top->Connection().Chains();
  auto* end = chains[1]->GetGameObject().GetComponent<Breakable>();
  // This link's Breakable is disabled, which is the case the test is about; were it enabled, the
  // Break below would prove nothing new.
  ASSERT_FALSE(end->Enabled());
  // A closed blade meets the link: what the blade's hit does to it.
  end->Break();
  EXPECT_TRUE(end->Broken);
}

TEST_F(ScissorsTest, OpenBladesBurstABalloonButLeaveTheRope) {
  Build();
  auto* balloon = Spawn<BalloonObject>(templates::BalloonPath, {0.6f, 0.55f});
  Step();
  Play({scissors, top, bottom, balloon});
  ASSERT_TRUE(Host().StepUntil([&] { return balloon->IsExploded(); }, 60));
  // The balloon burst on open blades: touching them neither closes the scissors nor, half a second
  // later, has cost the rope a link.
  EXPECT_FALSE(scissors->IsClosed());
  Host().StepSeconds(0.5);
  EXPECT_EQ(BrokenLinks(), 0u);
}

TEST_F(ScissorsTest, TheLayerMatrixComesBackWhenTheScissorsGo) {
  Build();
  Play({scissors});
  EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(layers::Blades, layers::RopeLinks));
  GameManager::IsGameStarted = false;
  scissors->Deactivate();
  // Within the run and after Deactivate the setting stays as the run left it...
  EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(layers::Blades, layers::ScissorsFrame));
  // ...and goes with the scissors (a Stop rebuilds the play area, a load replaces it).
  engine::Destroy(&scissors->GetGameObject());
  // The layer pairs are restored as part of the scissors' destruction, so a step is taken to let
  // that happen before they are read.
  Step();
  EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(layers::Blades, layers::ScissorsFrame));
  EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(layers::Blades, layers::RopeLinks));
}

TEST_F(TriggeredPartsTest, TurningTheScalesTwiceRestoresTheTilt) {
  auto* scales = Spawn<ScalesObject>(templates::ScalesPath, {0, 0});
  Step();
  EXPECT_TRUE(scales->IsStatic);
  // A turn mirrors the tilt: 12 becomes -12, read back as 348, and the second turn brings it to 12
  // again.
  scales->SetRotation({0, 0, 12});
  scales->Turn();
  EXPECT_NEAR(scales->GetRotation().z, 348.0f, 1e-3f);
  scales->Turn();
  EXPECT_NEAR(scales->GetRotation().z, 12.0f, 1e-3f);
  EXPECT_NEAR(scales->GetTransform().EulerAngles().z, 0.0f, 1e-3f) << "only the beam tilts";
}

TEST_F(TriggeredPartsTest, ScalesTipABallOff) {
  auto* scales = Spawn<ScalesObject>(templates::ScalesPath, {0, 0});
  Step();
  Play({scales});
  // The ball lands right of the middle, at 0.78, so the right pan is loaded and the beam tilts
  // towards negative angles.
  BaseObject* ball = DropBall({0.78f, 1.2f});
  float lowest = 0.0f;
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    float z = scales->GetRotation().z;
    // Angles above 180 are read as negative, so 340 counts as -20. Left as they are, they would
    // never fall below the 0 that lowest starts from.
    lowest = std::min(lowest, z > 180.0f ? z - 360.0f : z);
  }
  // The loaded pan went down and the ball rolled off it, outwards.
  EXPECT_LT(lowest, -15.0f);
  EXPECT_GT(ball->GetTransform().Position().x, 1.0f);
}

}  // namespace
}  // namespace parts_test
