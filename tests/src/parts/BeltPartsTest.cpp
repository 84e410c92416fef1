// Rollers, the hamster wheel and the fan, linked by belts.
#include <gtest/gtest.h>

#include "PartsFixture.h"
#include "content/parts/MachineTemplates.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/parts/BalloonObject.h"
#include "src/parts/CoolerObject.h"
#include "src/parts/HamsterObject.h"
#include "src/parts/RollerObject.h"

namespace parts_test {
namespace {

using namespace mechanova;
using engine::RigidbodyType2D;

// Spawns belt parts, links them with Connect and then reads how fast their wheels turn. A test
// usually takes a Step after spawning, starts the parts with Play and measures with Spin, in
// degrees per second, where a negative speed is clockwise. Play raises GameManager::IsGameStarted,
// a static flag that outlives the call, so the tests that later deactivate or destroy a part lower
// it first.
class BeltPartsTest : public PartsFixture {
 protected:
  void Play(std::initializer_list<BaseObject*> parts) {
    GameManager::IsGameStarted = true;
    for (BaseObject* part : parts) part->Activate();
  }
  static float Spin(engine::GameObject& wheel) {
    return wheel.GetComponent<engine::Rigidbody2D>()->AngularVelocity();
  }
};

TEST_F(BeltPartsTest, AReverseBeltIsRefused) {
  auto* a = Spawn<RollerObject>(templates::RollerPath, {-2, 0});
  auto* b = Spawn<RollerObject>(templates::RollerPath, {2, 0});
  Step();
  a->Connect(b);
  // The order decides which link survives: the belt from a to b already exists, so b's attempt to
  // link back is the one refused.
  b->Connect(a);
  EXPECT_TRUE(a->IsConnected());
  EXPECT_FALSE(b->IsConnected());
  // A refused Connect leaves nothing behind on b, neither links nor a partner ID.
  EXPECT_TRUE(b->Connection().Empty());
  EXPECT_EQ(a->GetConnectedObjectID(), b->ObjectID);
  EXPECT_EQ(b->GetConnectedObjectID(), "");
  // The receiving end keeps its own record of the belt: b lists a here although b's partner ID is
  // empty. Unlinking from a has to clear both sides.
  ASSERT_EQ(b->ConnectedToObjects.size(), 1u);
  a->Diconnect();
  EXPECT_TRUE(b->ConnectedToObjects.empty());
  EXPECT_TRUE(a->Connection().Empty());
}

TEST_F(BeltPartsTest, HamsterRunsOnlyOnceTouchedAndDrivesTheBelt) {
  // Without a display Screenshot saves nothing and just returns the path.
  EnableDisplay();
  auto* hamster = Spawn<HamsterObject>(templates::HamsterPath, {-2.5f, 0});
  auto* roller = Spawn<RollerObject>(templates::RollerPath, {2, 0.5f});
  Step();
  hamster->Connect(roller);
  Step();
  Screenshot("hamster-belt-construction");
  Play({hamster, roller});
  Host().StepSeconds(1.5);
  // Its own belt rubs it all the time; that never starts it.
  EXPECT_FALSE(hamster->IsRunning());
  // A ball dropped into the wheel does.
  auto* ball = Spawn(std::string("Parts/Ball"), {-2.5f, 2.0f});
  // The ball arrives after Play, so it was not in that list and needs its own Activate.
  ball->Activate();
  // Waits at most 120 steps. An assertion, because the speeds below mean nothing if the wheel
  // never started.
  ASSERT_TRUE(Host().StepUntil([&] { return hamster->IsRunning(); }, 120));
  Host().StepSeconds(2.0);
  Screenshot("hamster-belt-running");
  // Running to the right: its wheel and, by the belt, the roller turn clockwise.
  EXPECT_LT(Spin(*hamster->HumsterWheel), -60.0f);
  // The roller's limit is looser than the wheel's, so the test does not ask for both to turn
  // equally fast.
  EXPECT_LT(Spin(*roller->Roller), -40.0f);
}

TEST_F(BeltPartsTest, AFlippedHamsterRunsTheOtherWay) {
  auto* plain = Spawn<HamsterObject>(templates::HamsterPath, {-3, 0});
  auto* flipped = Spawn<HamsterObject>(templates::HamsterPath, {3, 0});
  // Half a turn about the y axis mirrors the part left to right. The Step that follows comes
  // before the motor speed is read.
  flipped->GetTransform().SetEulerAngles({0, 180, 0});
  Step();
  float speed = plain->WheelMotor()->Motor().motorSpeed;
  EXPECT_LT(speed, 0.0f);
  EXPECT_FLOAT_EQ(flipped->WheelMotor()->Motor().motorSpeed, -speed);
  // The mirrored wheel turns the other way on screen too.
  flipped->WheelMotor()->SetUseMotor(true);
  plain->WheelMotor()->SetUseMotor(true);
  Play({plain, flipped});
  // Switched on again after Activate, so both wheels are driven whatever activation did to the
  // motors. No ball is needed here.
  plain->WheelMotor()->SetUseMotor(true);
  flipped->WheelMotor()->SetUseMotor(true);
  Host().StepSeconds(1.0);
  EXPECT_LT(Spin(*plain->HumsterWheel), -60.0f);
  EXPECT_GT(Spin(*flipped->HumsterWheel), 60.0f);
  // Flipping again restores the direction; the figure goes back in front.
  GameManager::IsGameStarted = false;
  flipped->Deactivate();
  // Read before Turn, which is expected to swap the sign of this depth.
  float z = flipped->Humster->GetTransform().LocalPosition().z;
  flipped->Turn();
  EXPECT_FLOAT_EQ(flipped->WheelMotor()->Motor().motorSpeed, speed);
  EXPECT_FALSE(flipped->WheelMotor()->UseMotor());
  EXPECT_FLOAT_EQ(flipped->Humster->GetTransform().LocalPosition().z, -z);
}

TEST_F(BeltPartsTest, FanBlowsOnlyAboveItsThreshold) {
  // Each row holds the wheel at the first speed for 0.1 s and then at the second, so the outcome
  // can depend on the earlier state. A speed of 50 leaves an idle fan still but keeps one going
  // that ran at 60, while 49 stops it. The sign of the force follows the direction of the spin.
  struct Case {
    const char* what;
    float before;  // degrees per second, to settle the state first
    float now;
    bool blowing;
    // Compared only when the row expects blowing; the zeros in the idle rows are never checked.
    float force;
  } cases[] = {
      {"still", 0, 0, false, 0},
      {"slow", 0, 40, false, 0},
      {"fast", 0, 60, true, CoolerObject::WindForce},
      {"fast the other way", 0, -60, true, -CoolerObject::WindForce},
      {"exactly at it from idle", 0, 50, false, 0},
      {"exactly at it while blowing", 60, 50, true, CoolerObject::WindForce},
      {"below it while blowing", 60, 49, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new fan for each row, since a fan left blowing by one row would change the result at
    // exactly 50 in the next.
    auto* fan = Spawn<CoolerObject>(templates::FanPath, {0, 0});
    Step();
    EXPECT_EQ(fan->GetGameObject().Layer(), CoolerObject::FanLayer);
    Play({fan});
    // A wheel spun by hand: kinematic, it keeps the speed it is given.
    auto* wheel = fan->Roller->GetComponent<engine::Rigidbody2D>();
    wheel->SetBodyType(RigidbodyType2D::Kinematic);
    for (float speed : {c.before, c.now}) {
      wheel->SetAngularVelocity(speed);
      Host().StepSeconds(0.1);
    }
    EXPECT_EQ(fan->IsBlowing(), c.blowing);
    auto* effector = fan->GetComponent<engine::AreaEffector2D>();
    EXPECT_EQ(effector->Enabled(), c.blowing);
    if (c.blowing) {
      EXPECT_FLOAT_EQ(effector->ForceMagnitude(), c.force);
    }
    GameManager::IsGameStarted = false;
    // Removed at once, so the next row's fan does not share the spot with this one.
    engine::DestroyImmediate(&fan->GetGameObject());
  }
}

TEST_F(BeltPartsTest, ASpinningFanBlowsABalloonAway) {
  EnableDisplay();
  auto* fan = Spawn<CoolerObject>(templates::FanPath, {-3, 0});
  auto* balloon = Spawn(std::string(templates::BalloonPath), {-1.4f, -0.1f});
  Step();
  Play({fan, balloon});
  auto* wheel = fan->Roller->GetComponent<engine::Rigidbody2D>();
  wheel->SetBodyType(RigidbodyType2D::Kinematic);
  wheel->SetAngularVelocity(300.0f);
  Host().StepSeconds(0.6);
  Screenshot("fan-blowing");
  EXPECT_TRUE(fan->IsBlowing());
  // The balloon starts at x = -1.4, so it must move at least 0.5 units away from the fan within
  // 0.6 s.
  EXPECT_GT(balloon->GetTransform().Position().x, -0.9f);
}

TEST_F(BeltPartsTest, ThreePartsInACycleAllTurnDynamicAndTheWalkEnds) {
  auto* hamster = Spawn<HamsterObject>(templates::HamsterPath, {-3, 0});
  auto* b = Spawn<RollerObject>(templates::RollerPath, {0, 2});
  auto* c = Spawn<RollerObject>(templates::RollerPath, {3, 0});
  Step();
  hamster->Connect(b);
  b->Connect(c);
  // This closes the ring hamster, b, c, hamster. It is accepted, unlike a belt straight back to
  // the part that is already linked to this one.
  c->Connect(hamster);
  ASSERT_TRUE(c->IsConnected());
  Play({hamster, b, c});
  for (BeltConnectableObject* part : std::initializer_list<BeltConnectableObject*>{hamster, b, c}) {
    EXPECT_EQ(part->ObjectRigibody()->BodyType(), RigidbodyType2D::Dynamic);
  }
  // One call on the hamster must reach b and c along the belts and still return, although the ring
  // leads back to its start. An unbounded walk would hang or overflow the stack here.
  hamster->SetKinematicRecursive(true, nullptr);
  for (BeltConnectableObject* part : std::initializer_list<BeltConnectableObject*>{hamster, b, c}) {
    // Despite the method's name, the bodies end up Static, not Kinematic.
    EXPECT_EQ(part->ObjectRigibody()->BodyType(), RigidbodyType2D::Static);
  }
}

}  // namespace
}  // namespace parts_test
