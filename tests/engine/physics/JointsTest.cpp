// Hinge joints: chains at the game's scale, motors, anchors under mirroring, and joints
// whose bodies come and go.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using JointsTest = PhysicsTest;

// Links 0.1 apart hanging from a fixed point, each hinged on the one before at its origin,
// as ropes are built.
std::vector<HingeJoint2D*> HangChain(int links, glm::vec2 top, glm::vec2 direction) {
  GameObject* anchor = GameObject::Create("Anchor");
  anchor->GetTransform().SetPosition(glm::vec3(top, 0));
  auto* previous = anchor->AddComponent<Rigidbody2D>();
  previous->SetBodyType(RigidbodyType2D::Static);
  GameObject* container = GameObject::Create("Rope");
  std::vector<HingeJoint2D*> joints;
  for (int i = 1; i <= links; ++i) {
    GameObject* link = GameObject::Create("LineChain" + std::to_string(i));
    link->GetTransform().SetParent(&container->GetTransform(), false);
    link->GetTransform().SetPosition(
        glm::vec3(top + direction * (0.1f * static_cast<float>(i)), 0));
    auto* rb = link->AddComponent<Rigidbody2D>();
    rb->SetMass(0.1f);
    rb->SetLinearDamping(1.0f);  // as a rope template would, so that it comes to rest
    link->AddComponent<CircleCollider2D>()->SetRadius(0.04f);
    auto* hinge = link->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(previous);
    hinge->SetAnchor(
        glm::vec2(link->GetTransform().InverseTransformPoint(previous->GetTransform().Position())));
    hinge->SetConnectedAnchor({0, 0});
    joints.push_back(hinge);
    previous = rb;
  }
  return joints;
}

float LargestGap(const std::vector<HingeJoint2D*>& joints) {
  float worst = 0.0f;
  for (HingeJoint2D* j : joints) {
    glm::vec3 a = j->GetTransform().TransformPoint(glm::vec3(j->Anchor(), 0));
    glm::vec3 b =
        j->ConnectedBody()->GetTransform().TransformPoint(glm::vec3(j->ConnectedAnchor(), 0));
    worst = std::max(worst, glm::length(glm::vec2(a - b)));
  }
  return worst;
}

TEST_F(JointsTest, HundredLinkChainHoldsTogetherAndSettles) {
  // Released sideways, it swings down and comes to rest under its anchor.
  std::vector<HingeJoint2D*> chain = HangChain(100, {0, 12}, {1, 0});
  float worst = 0.0f;
  for (int step = 0; step < 600; ++step) {
    PhysicsSteps(1);
    if (step % 5 == 0) worst = std::max(worst, LargestGap(chain));
  }
  EXPECT_LT(worst, 0.005f);  // 5 % of the spacing
  Rigidbody2D* last = chain.back()->AttachedRigidbody();
  EXPECT_NEAR(last->Position().x, 0.0f, 0.3f);
  EXPECT_NEAR(last->Position().y, 12.0f - 10.0f, 0.1f);
  EXPECT_LT(glm::length(last->Velocity()), 0.2f);
}

TEST_F(JointsTest, MotorTurnsTheWheelAtItsSpeed) {
  for (float speed : {90.0f, -240.0f}) {
    SCOPED_TRACE(speed);
    GameObject* wheel = Make("HumsterWheel", {0, 0});
    auto* rb = Body(wheel, RigidbodyType2D::Dynamic);
    AddCircle(wheel, 1.0f);
    auto* hinge = wheel->AddComponent<HingeJoint2D>();
    EXPECT_NEAR(hinge->ConnectedAnchor().x, 0.0f, 1e-6f);  // pinned where it stands
    hinge->SetMotor({speed, 1000.0f});
    hinge->SetUseMotor(true);
    PhysicsSteps(50);
    EXPECT_NEAR(rb->AngularVelocity(), speed, 0.01f * std::fabs(speed));
    EXPECT_NEAR(hinge->JointSpeed(), speed, 0.01f * std::fabs(speed));
    EXPECT_NEAR(wheel->GetTransform().Position().y, 0.0f, 1e-3f);  // the pin holds it up
    // The transform turns with it: one second at 90 degrees per second is a quarter turn.
    float before = wheel->GetTransform().Angle2D();
    PhysicsSteps(50);
    float turned = std::remainder(wheel->GetTransform().Angle2D() - before, 360.0f);
    EXPECT_NEAR(turned, std::remainder(speed, 360.0f), 2.0f);
    hinge->SetUseMotor(false);
    DestroyImmediate(wheel);
  }
}

TEST_F(JointsTest, MotorTooWeakForItsLoadTurnsSlower) {
  GameObject* wheel = Make("Wheel", {0, 0});
  auto* rb = Body(wheel, RigidbodyType2D::Dynamic);
  AddCircle(wheel, 1.0f);
  rb->SetAngularDamping(20.0f);
  auto* hinge = wheel->AddComponent<HingeJoint2D>();
  hinge->SetMotor({360.0f, 0.01f});
  hinge->SetUseMotor(true);
  PhysicsSteps(50);
  EXPECT_LT(rb->AngularVelocity(), 100.0f);
}

TEST_F(JointsTest, MirroredObjectMirrorsItsAnchor) {
  // A lever whose pin sits 1 unit to the right in its own frame: mirrored, the pin is on
  // the left, and the lever hangs from there.
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored);
    GameObject* lever = Make("Lever", {0, 0});
    if (mirrored) lever->GetTransform().SetEulerAngles({0, 180, 0});
    auto* rb = Body(lever, RigidbodyType2D::Dynamic);
    rb->SetAngularDamping(5.0f);
    AddBox(lever, {2.2f, 0.2f});
    auto* hinge = lever->AddComponent<HingeJoint2D>();
    hinge->SetAnchor({1, 0});
    float expected = mirrored ? -1.0f : 1.0f;
    EXPECT_NEAR(hinge->ConnectedAnchor().x, expected, 1e-5f);
    PhysicsSteps(150);
    // It swung down under the pin: its centre is below it.
    EXPECT_NEAR(rb->WorldCenterOfMass().x, expected, 0.15f);
    EXPECT_LT(rb->WorldCenterOfMass().y, -0.8f);
    EXPECT_NEAR(std::remainder(lever->GetTransform().Angle2D() - rb->Rotation(), 360.0f), 0.0f,
                0.01f);
    EXPECT_EQ(lever->GetTransform().IsMirrored2D(), mirrored);
    DestroyImmediate(lever);
  }
}

TEST_F(JointsTest, SeveralHingesOnOneObjectAndTheFirstIsFirstInOrder) {
  GameObject* bar = Make("Bar", {0, 0});
  Body(bar, RigidbodyType2D::Dynamic);
  AddBox(bar, {2, 0.2f});
  auto* left = bar->AddComponent<HingeJoint2D>();
  left->SetAnchor({-1, 0});
  auto* right = bar->AddComponent<HingeJoint2D>();
  right->SetAnchor({1, 0});
  EXPECT_EQ(bar->GetComponent<HingeJoint2D>(), left);
  PhysicsSteps(50);
  EXPECT_TRUE(left->IsLive() && right->IsLive());
  EXPECT_NEAR(bar->GetTransform().Position().y, 0.0f, 1e-3f);  // held at both ends
  EXPECT_NEAR(bar->GetTransform().Angle2D(), 0.0f, 0.1f);
  left->SetEnabled(false);
  PhysicsSteps(25);
  EXPECT_LT(bar->GetTransform().Position().y, -0.2f);  // swings down from the right pin
  EXPECT_NEAR(glm::distance(glm::vec2(bar->GetTransform().Position()), glm::vec2(1, 0)), 1.0f,
              0.01f);
}

TEST_F(JointsTest, JointWaitsForItsBodiesAndForgetsADestroyedOne) {
  GameObject* a = Make("A", {0, 0});
  auto* hinge = a->AddComponent<HingeJoint2D>();  // before its body exists
  EXPECT_FALSE(hinge->IsLive());
  Body(a, RigidbodyType2D::Dynamic);
  AddCircle(a, 0.2f);
  EXPECT_TRUE(hinge->IsLive());  // pinned to the world now

  GameObject* b = Make("B", {1, 0});
  b->SetActive(false);
  auto* rbB = Body(b, RigidbodyType2D::Dynamic);
  AddCircle(b, 0.2f);
  hinge->SetConnectedBody(rbB);
  EXPECT_FALSE(hinge->IsLive());  // B is inactive
  b->SetActive(true);
  EXPECT_TRUE(hinge->IsLive());
  PhysicsSteps(5);
  b->SetActive(false);
  EXPECT_FALSE(hinge->IsLive());
  b->SetActive(true);
  EXPECT_TRUE(hinge->IsLive());

  Destroy(b);
  Step();
  EXPECT_EQ(hinge->ConnectedBody(), nullptr);
  EXPECT_FALSE(hinge->IsLive());  // not silently pinned to the world
  PhysicsSteps(10);
  EXPECT_LT(a->GetTransform().Position().y, -0.1f);
  EXPECT_EQ(World().GetStats().joints, 0);
}

TEST_F(JointsTest, JointBreaksAboveItsBreakForce) {
  GameObject* anchor = Make("Anchor", {0, 0});
  auto* fixed = Body(anchor, RigidbodyType2D::Static);
  GameObject* weight = Make("Weight", {0, -0.5f});
  auto* rb = Body(weight, RigidbodyType2D::Dynamic);
  AddCircle(weight, 0.2f);
  rb->SetMass(2.0f);
  auto* hinge = weight->AddComponent<HingeJoint2D>();
  hinge->SetConnectedBody(fixed);
  hinge->SetBreakForce(30.0f);  // holds 2 kg (19.6 N) hanging still
  PhysicsSteps(20);
  ASSERT_TRUE(hinge->IsLive());
  EXPECT_NEAR(glm::length(hinge->ReactionForce()), 2.0f * 9.81f, 0.5f);
  Handle<HingeJoint2D> handle(hinge);
  rb->AddForce({0, -400.0f});
  PhysicsSteps(1);  // it breaks in the step and is destroyed at the end of the frame
  EXPECT_FALSE(handle.IsValid());
  EXPECT_EQ(weight->GetComponent<HingeJoint2D>(), nullptr);
  EXPECT_EQ(World().GetStats().joints, 0);
}

TEST_F(JointsTest, ChildBodyUnderATurningBodyWritesItsOwnTurn) {
  // Belt links hang under the wheels they run on; a turning wheel carries their transforms
  // along before they write their own placement.
  Physics2D::SetGravity({0, 0});
  GameObject* wheel = Make("Wheel", {2, 1});
  auto* wheelBody = Body(wheel, RigidbodyType2D::Dynamic);
  AddCircle(wheel, 1.0f);
  wheel->AddComponent<HingeJoint2D>();
  wheelBody->SetAngularVelocity(200.0f);
  GameObject* link = Make("CircleChain1", {0, 0}, wheel);
  link->GetTransform().SetLocalPosition({0, 1.5f, 0});
  auto* linkBody = Body(link, RigidbodyType2D::Dynamic);
  AddBox(link, {0.2f, 0.05f});
  linkBody->SetAngularVelocity(-90.0f);
  for (int i = 0; i < 40; ++i) {
    PhysicsSteps(1);
    ASSERT_NEAR(std::remainder(link->GetTransform().Angle2D() - linkBody->Rotation(), 360.0f), 0.0f,
                0.01f);
    ASSERT_NEAR(link->GetTransform().Position().x, linkBody->Position().x, 1e-4f);
    ASSERT_NEAR(wheel->GetTransform().Angle2D(), std::remainder(wheelBody->Rotation(), 360.0f),
                0.01f);
  }
}

}  // namespace
}  // namespace physics_test
