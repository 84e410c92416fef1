// Bodies and colliders against their transforms: who owns which shape, where the shapes are,
// and what survives switching things on and off.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using BodiesTest = PhysicsTest;

// Builds small scenes through the fixture, steps the physics and compares three views of each
// object: its transform, its Rigidbody2D and what Physics2D::OverlapPoint finds. Static and
// kinematic bodies take their place from the transform, while dynamic ones write theirs back to
// it. Many checks query right after a change without stepping, so pending transform changes must
// reach Box2D before a query is answered. A physics step is 0.02 s, which is where the expected
// distances and speeds come from.
TEST_F(BodiesTest, SwitchingTypeKeepsThePlacement) {
  GameObject* part = Make("Part", {1, 2});
  auto* rb = Body(part, RigidbodyType2D::Static);
  AddBox(part, {1, 1});
  PhysicsSteps(1);
  // Dragged while static, then made dynamic in the same frame, as Play does.
  part->GetTransform().SetPosition({4, 5, 0});
  part->GetTransform().SetEulerAngles({0, 0, 30});
  // The new transform has not been stepped yet, so the switch itself must carry it into the body;
  // otherwise the part would jump back to (1, 2).
  rb->SetBodyType(RigidbodyType2D::Dynamic);
  EXPECT_NEAR(rb->Position().x, 4.0f, 1e-5f);
  EXPECT_NEAR(rb->Rotation(), 30.0f, 1e-3f);
  PhysicsSteps(1);
  EXPECT_NEAR(part->GetTransform().Position().x, 4.0f, 1e-4f);
  EXPECT_LT(part->GetTransform().Position().y, 5.0f);  // falls from there
  // One step of falling is about 9.81 * 0.02 * 0.02 = 0.004, so y is near 4.996.
  EXPECT_GT(part->GetTransform().Position().y, 4.9f);
  PhysicsSteps(10);
  glm::vec3 fallen = part->GetTransform().Position();
  rb->SetBodyType(RigidbodyType2D::Static);
  PhysicsSteps(5);
  EXPECT_NEAR(part->GetTransform().Position().y, fallen.y, 1e-5f);
  EXPECT_NEAR(rb->Position().y, fallen.y, 1e-5f);
  // Becoming static drops the speed gained in the fall.
  EXPECT_EQ(rb->Velocity(), glm::vec2(0.0f));
}

TEST_F(BodiesTest, StaticAndKinematicBodiesFollowTheirTransforms) {
  for (RigidbodyType2D type : {RigidbodyType2D::Static, RigidbodyType2D::Kinematic}) {
    GameObject* part = Make("Part", {0, 0});
    auto* rb = Body(part, type);
    AddBox(part, {1, 1});
    PhysicsSteps(1);
    part->GetTransform().SetPosition({3, -2, 0});
    PhysicsSteps(1);
    EXPECT_NEAR(rb->Position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(rb->Position().y, -2.0f, 1e-5f);
    // The 1 x 1 box now reaches from (2.5, -2.5) to (3.5, -1.5), so the point is inside at the new
    // place and far outside the old one.
    EXPECT_EQ(Physics2D::OverlapPoint({3.2f, -2.2f}), part->GetComponent<Collider2D>());
    // Removed at once, so that the next type's query cannot find this box.
    DestroyImmediate(part);
  }
}

TEST_F(BodiesTest, ColliderWithoutBodyIsFixedWhereItsTransformIs) {
  GameObject* wall = Make("Wall", {2, 0});
  auto* box = AddBox(wall, {1, 4});
  EXPECT_EQ(box->AttachedRigidbody(), nullptr);
  // The box spans x 1.5 to 2.5 and y -2 to 2; a point near the corner checks the size as well as
  // the place.
  EXPECT_EQ(Physics2D::OverlapPoint({2.4f, 1.9f}), box);
  wall->GetTransform().SetPosition({-5, 0, 0});
  // No step lies between the move and the query.
  EXPECT_EQ(Physics2D::OverlapPoint({2.4f, 1.9f}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({-5.4f, 1.9f}), box);
}

TEST_F(BodiesTest, DynamicBodyWritesBackUnderATurnedAndMirroredParent) {
  GameObject* holder = Make("Holder", {1, 1});
  // The half turn about Y mirrors the child in 2D, and the 40 degrees add a turn. World results
  // must be converted back through both to get the child's local values.
  holder->GetTransform().SetEulerAngles({0, 180, 40});
  GameObject* ball = Make("Ball", {0, 0}, holder);
  ball->GetTransform().SetLocalPosition({2, 0, 0.5f});
  auto* rb = Body(ball, RigidbodyType2D::Dynamic);
  AddCircle(ball, 0.25f);
  glm::vec3 start = ball->GetTransform().Position();
  rb->SetAngularVelocity(90.0f);
  PhysicsSteps(25);  // half a second
  glm::vec3 now = ball->GetTransform().Position();
  EXPECT_NEAR(now.x, start.x, 1e-4f);
  float fallen = 0.5f * 9.81f * 0.5f * 0.5f;
  // Speed is updated before position, so 25 steps fall 9.81 * 0.0004 * 325 = 1.275 against the
  // exact 1.226. That is 4% more, inside the 5% allowed.
  EXPECT_NEAR(start.y - now.y, fallen, 0.05f * fallen);
  EXPECT_NEAR(now.z, start.z, 1e-5f);  // depth is the transform's own
  EXPECT_NEAR(rb->Position().y, now.y, 1e-4f);
  EXPECT_NEAR(ball->GetTransform().Angle2D(), rb->Rotation(), 1e-2f);
  // Writing the 2D angle back must keep the half turn about Y, or the picture would flip.
  EXPECT_TRUE(ball->GetTransform().IsMirrored2D());
}

TEST_F(BodiesTest, CollidersBelongToTheNearestBodyAbove) {
  GameObject* part = Make("Part", {0, 0});
  auto* partBody = Body(part, RigidbodyType2D::Static);
  GameObject* piece = Make("Piece", {0, 0}, part);
  piece->GetTransform().SetLocalPosition({1, 0, 0});
  auto* pieceBox = AddBox(piece, {0.5f, 0.5f});
  GameObject* wheel = Make("Wheel", {0, 0}, part);
  wheel->GetTransform().SetLocalPosition({-1, 0, 0});
  auto* wheelBody = Body(wheel, RigidbodyType2D::Static);
  auto* wheelCircle = AddCircle(wheel, 0.3f);
  GameObject* spoke = Make("Spoke", {0, 0}, wheel);
  // A trigger is owned and counted like a solid collider, which gives the wheel's body two.
  auto* spokeBox = AddBox(spoke, {0.1f, 0.5f}, true);

  EXPECT_EQ(pieceBox->AttachedRigidbody(), partBody);
  EXPECT_EQ(wheelCircle->AttachedRigidbody(), wheelBody);
  EXPECT_EQ(spokeBox->AttachedRigidbody(), wheelBody);
  EXPECT_EQ(partBody->AttachedColliderCount(), 1);
  EXPECT_EQ(wheelBody->AttachedColliderCount(), 2);

  // Without the wheel's body its colliders move up to the part's.
  wheelBody->SetEnabled(false);
  EXPECT_EQ(wheelCircle->AttachedRigidbody(), partBody);
  EXPECT_EQ(spokeBox->AttachedRigidbody(), partBody);
  // The circle reaches x = -1.3 while the thin spoke ends at -1.05, so this point can hit just the
  // circle.
  EXPECT_EQ(Physics2D::OverlapPoint({-1.2f, 0}), wheelCircle);
  wheelBody->SetEnabled(true);
  EXPECT_EQ(wheelCircle->AttachedRigidbody(), wheelBody);
  EXPECT_EQ(partBody->AttachedColliderCount(), 1);

  // Moving the part carries its piece; the piece keeps its place on the part.
  part->GetTransform().SetPosition({0, 3, 0});
  // The piece sits at (1, 3) after the move, with half a side of 0.25.
  EXPECT_EQ(Physics2D::OverlapPoint({1.1f, 3.1f}), pieceBox);
}

TEST_F(BodiesTest, ChildColliderMovedAgainstItsBodyIsRebuilt) {
  GameObject* part = Make("Part", {0, 0});
  Body(part, RigidbodyType2D::Static);
  GameObject* blade = Make("Blade", {0, 0}, part);
  auto* box = AddBox(blade, {2, 0.2f});
  // Turned by 90 degrees, the 2 x 0.2 box is 0.2 wide and 2 high. The second point below lies in
  // the unturned shape and so catches a stale one.
  blade->GetTransform().SetLocalEulerAngles({0, 0, 90});
  EXPECT_EQ(Physics2D::OverlapPoint({0.05f, 0.9f}), box);
  EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.05f}), nullptr);
}

TEST_F(BodiesTest, ScaleAndMirroringReachTheShapes) {
  // An L-shaped outline: a mirrored part must collide as its mirrored picture.
  const std::vector<glm::vec2> outline{{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}};
  struct Case {
    const char* name;
    glm::vec3 euler;
    glm::vec3 scale;
    glm::vec2 inside;
    glm::vec2 outside;
  };
  // The inside points lie in an arm of the L and the outside points where a wrong scale or missing
  // mirror would put it, or in the open corner. In the last case the Z turn comes first and the
  // mirror second: (x, y) goes to (-y, x), then to (y, x), so (1.5, 0.25) lands on (0.25, 1.5).
  const Case cases[] = {
      {"plain", {0, 0, 0}, {1, 1, 1}, {1.5f, 0.25f}, {-1.5f, 0.25f}},
      {"mirrored by a Y turn", {0, 180, 0}, {1, 1, 1}, {-1.5f, 0.25f}, {1.5f, 0.25f}},
      {"scaled twice", {0, 0, 0}, {2, 2, 1}, {3.5f, 0.5f}, {1.5f, 1.5f}},
      {"mirrored and turned", {0, 180, 90}, {1, 1, 1}, {0.25f, 1.5f}, {1.5f, 1.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* part = Make("Part", {0, 0});
    part->GetTransform().SetEulerAngles(c.euler);
    part->GetTransform().SetLocalScale(c.scale);
    auto* polygon = part->AddComponent<PolygonCollider2D>();
    polygon->SetPoints(outline);
    // Box2D polygons are convex, so the outline has to become several shapes that all answer as
    // this one collider.
    EXPECT_GE(polygon->ShapeCount(), 2);  // not convex: split
    EXPECT_EQ(Physics2D::OverlapPoint(c.inside), polygon);
    EXPECT_EQ(Physics2D::OverlapPoint(c.outside), nullptr);
    DestroyImmediate(part);
  }
}

TEST_F(BodiesTest, MirroredPolygonStopsABallWhereItsPictureIs) {
  // A ramp whose high end is on the right; mirrored, the high end is on the left.
  GameObject* ramp = Make("Ramp", {0, 0});
  ramp->GetTransform().SetEulerAngles({0, 180, 0});
  auto* polygon = ramp->AddComponent<PolygonCollider2D>();
  polygon->SetPoints({{-2, 0}, {2, 0}, {2, 2}});
  GameObject* ball = Make("Ball", {-1.5f, 4});
  Body(ball, RigidbodyType2D::Dynamic);
  AddCircle(ball, 0.2f);
  // Sixty steps are 1.2 s, a free fall of about 7 units, so a ball that missed the ramp would be
  // far below 0. On an unmirrored ramp it would roll to the left and fail the x check.
  PhysicsSteps(60);
  // Mirrored, the ramp is 1.5 high at x = -1.5: the ball rests on it or rolls down to the
  // right, but never falls to the floor level on the left.
  EXPECT_GT(ball->GetTransform().Position().x, -1.6f);
  EXPECT_GT(ball->GetTransform().Position().y, 0.15f);
}

TEST_F(BodiesTest, NothingIsLeftInBox2DAfterSwitchingAndDestroying) {
  GameObject* root = Make("Root", {0, 0});
  Body(root, RigidbodyType2D::Dynamic);
  AddBox(root, {1, 1});
  GameObject* child = Make("Child", {1, 0}, root);
  Body(child, RigidbodyType2D::Dynamic);
  AddCircle(child, 0.2f);
  auto* hinge = child->AddComponent<HingeJoint2D>();
  hinge->SetConnectedBody(root->GetComponent<Rigidbody2D>());
  GameObject* loose = Make("Loose", {5, 5});
  AddBox(loose, {1, 1});
  PhysicsSteps(2);
  PhysicsWorld::Stats s = World().GetStats();
  EXPECT_EQ(s.bodies, 4);  // ground, two bodies, the loose collider's own
  EXPECT_EQ(s.joints, 1);
  // The root's box, the child's circle and the loose box.
  EXPECT_EQ(s.fixtures, 3);

  // Switching the root off takes the child, its body and the hinge along; the ground and the loose
  // collider's body remain.
  root->SetActive(false);
  s = World().GetStats();
  EXPECT_EQ(s.bodies, 2);
  EXPECT_EQ(s.joints, 0);
  // The bodies are made anew, and the hinge must find both before it can be live again.
  root->SetActive(true);
  s = World().GetStats();
  EXPECT_EQ(s.bodies, 4);
  EXPECT_EQ(s.joints, 1);
  EXPECT_TRUE(hinge->IsLive());

  Destroy(root->GetComponent<Rigidbody2D>());
  // Destroy takes effect at the end of a frame, so a Step is needed before counting.
  Step();
  s = World().GetStats();
  EXPECT_EQ(s.bodies, 4);  // the root's box now has a fixed body of its own
  // The child keeps its own body, but the hinge has lost the one it was connected to.
  EXPECT_FALSE(hinge->IsLive());

  Destroy(root);
  Destroy(loose);
  Step();
  PhysicsSteps(2);
  s = World().GetStats();
  // Just the world's ground body is left.
  EXPECT_EQ(s.bodies, 1);
  EXPECT_EQ(s.fixtures, 0);
  EXPECT_EQ(s.joints, 0);
}

TEST_F(BodiesTest, SimulatedOffLeavesTheWorldAndComesBackInPlace) {
  GameObject* ball = Make("Ball", {0, 3});
  auto* rb = Body(ball, RigidbodyType2D::Dynamic);
  auto* circle = AddCircle(ball, 0.5f);
  rb->SetSimulated(false);
  PhysicsSteps(10);
  EXPECT_FLOAT_EQ(ball->GetTransform().Position().y, 3.0f);
  // An unsimulated body takes its colliders out of queries too, not just out of motion.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 3}), nullptr);
  rb->SetSimulated(true);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 3}), circle);
  PhysicsSteps(10);
  EXPECT_LT(ball->GetTransform().Position().y, 3.0f);
}

TEST_F(BodiesTest, ValuesSetWhileInactiveApplyOnActivation) {
  GameObject* ball = Make("Ball", {0, 0});
  ball->SetActive(false);
  auto* rb = Body(ball, RigidbodyType2D::Dynamic);
  AddCircle(ball, 0.5f);
  // No Box2D body exists while the object is inactive, so the component has to hold these values
  // and apply them when one is made.
  rb->SetVelocity({2, 0});
  rb->SetAngularVelocity(45.0f);
  rb->SetGravityScale(0.0f);
  rb->SetMass(3.0f);
  ball->SetActive(true);
  EXPECT_EQ(rb->Velocity(), glm::vec2(2, 0));
  EXPECT_NEAR(rb->AngularVelocity(), 45.0f, 1e-3f);
  EXPECT_NEAR(rb->Mass(), 3.0f, 1e-5f);
  PhysicsSteps(50);
  // Fifty steps are one second at 2 units per second. Gravity scale 0 keeps y at 0.
  EXPECT_NEAR(ball->GetTransform().Position().x, 2.0f, 0.01f);
  EXPECT_NEAR(ball->GetTransform().Position().y, 0.0f, 1e-4f);
}

TEST_F(BodiesTest, MassIsSetOrTakenFromDensity) {
  GameObject* box = Make("Box", {0, 0});
  auto* rb = Body(box, RigidbodyType2D::Dynamic);
  auto* shape = AddBox(box, {2, 1});
  // Without auto mass the default of 1 holds, whatever the area: this box covers 2 square units.
  EXPECT_NEAR(rb->Mass(), 1.0f, 1e-5f);
  EXPECT_NEAR(rb->Inertia(), (4.0f + 1.0f) / 12.0f, 1e-3f);  // m (w^2 + h^2) / 12
  rb->SetMass(6.0f);
  // Setting the mass rescales the inertia with it, here from 5/12 to 2.5.
  EXPECT_NEAR(rb->Inertia(), 6.0f * 5.0f / 12.0f, 1e-3f);
  rb->SetUseAutoMass(true);
  shape->SetDensity(3.0f);
  EXPECT_NEAR(rb->Mass(), 6.0f, 1e-4f);  // 2 square units at 3
  // Triggers weigh nothing.
  AddCircle(box, 2.0f, true);
  // Counted as solid, the circle would add its area of about 12.6 times its density.
  EXPECT_NEAR(rb->Mass(), 6.0f, 1e-4f);
}

TEST_F(BodiesTest, ForcesLastTheWholePhysicsStepAndImpulsesActAtOnce) {
  Physics2D::SetGravity({0, 0});
  GameObject* a = Make("A", {0, 0});
  auto* ra = Body(a, RigidbodyType2D::Dynamic);
  AddCircle(a, 0.1f);
  ra->SetMass(2.0f);
  ra->AddForce({10, 0});
  PhysicsSteps(1);
  // 10 / 2 * 0.02 = 0.1.
  EXPECT_NEAR(ra->Velocity().x, 10.0f / 2.0f * 0.02f, 1e-5f);
  PhysicsSteps(1);
  EXPECT_NEAR(ra->Velocity().x, 0.1f, 1e-5f);  // cleared after its step
  ra->AddForce({4, 0}, ForceMode2D::Impulse);
  // An impulse changes the speed without a step: 4 / 2 = 2 on top of the 0.1.
  EXPECT_NEAR(ra->Velocity().x, 2.1f, 1e-5f);
}

TEST_F(BodiesTest, DegenerateShapesAreSkippedWithoutHarm) {
  GameObject* flat = Make("Flat", {0, 0});
  auto* box = AddBox(flat, {0, 1});
  auto* polygon = flat->AddComponent<PolygonCollider2D>();
  // The three points lie on one line and enclose no area. The box and the circle around it have no
  // width and no radius.
  polygon->SetPoints({{0, 0}, {1, 1}, {2, 2}});
  auto* dot = AddCircle(flat, 0.0f);
  EXPECT_EQ(box->ShapeCount(), 0);
  EXPECT_EQ(polygon->ShapeCount(), 0);
  EXPECT_EQ(dot->ShapeCount(), 0);
  flat->GetTransform().SetLocalScale({0, 0, 1});
  box->SetSize({1, 1});
  PhysicsSteps(2);
  // The size is valid now, but a scale of 0 still flattens the box.
  EXPECT_EQ(box->ShapeCount(), 0);
  flat->GetTransform().SetLocalScale({1, 1, 1});
  PhysicsSteps(1);
  // The collider comes back by itself once its scale is usable; nothing has to be set again.
  EXPECT_EQ(box->ShapeCount(), 1);
}

TEST_F(BodiesTest, BoundsFollowTheTransform) {
  GameObject* part = Make("Part", {3, 1});
  part->GetTransform().SetLocalScale({2, 1, 1});
  auto* box = AddBox(part, {1, 1});
  // The offset is scaled with the box: the centre is 3 + 0.5 * 2 = 4 and the half width 1, giving
  // 3 to 5. extents holds half sizes, so y is 0.5.
  box->SetOffset({0.5f, 0});
  Bounds b = box->GetBounds();
  EXPECT_NEAR(b.Min().x, 3.0f, 1e-5f);
  EXPECT_NEAR(b.Max().x, 5.0f, 1e-5f);
  EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
  EXPECT_NEAR(b.center.y, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// A kept object moves with its bodies, colliders and joint into the persistent scene's own physics
// world. Both ends of the hinge lie under the keeper, so the joint can be rebuilt there.
TEST_F(BodiesTest, ObjectKeptAcrossSceneLoadsTakesItsPhysicsAlong) {
  SceneManager::RegisterScene("PhysicsNext", [](Scene&) {});
  // Handed over by the old world's step, or by the old world going away with its scene.
  for (bool stepFirst : {true, false}) {
    SCOPED_TRACE(stepFirst ? "stepped before the load" : "loaded at once");
    GameObject* keeper = Make("Keeper", {0, 0});
    auto* rb = Body(keeper, RigidbodyType2D::Kinematic);
    auto* box = AddBox(keeper, {1, 1});
    GameObject* child = Make("Pin", {0, 1}, keeper);
    auto* childBody = Body(child, RigidbodyType2D::Dynamic);
    AddCircle(child, 0.1f);
    auto* hinge = child->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(rb);
    DontDestroyOnLoad(keeper);
    GameObject* ground = Make("Ground", {0, -3});
    AddBox(ground, {10, 1});
    if (stepFirst) PhysicsSteps(2);
    ASSERT_TRUE(SceneManager::LoadScene("PhysicsNext"));
    PhysicsSteps(2);
    // The point is inside the keeper's box and clear of the pin's circle at (0, 1).
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({0, -3}), nullptr);  // the ground went with its scene
    EXPECT_TRUE(hinge->IsLive());
    rb->SetVelocity({1, 0});
    PhysicsSteps(50);
    EXPECT_NEAR(keeper->GetTransform().Position().x, 1.0f, 0.05f);
    // The child has no velocity of its own: it arrives at x = 1 because the rebuilt hinge pulls it
    // along.
    EXPECT_NEAR(childBody->Position().x, 1.0f, 0.1f);
    PhysicsWorld* world = SceneManager::PersistentScene().FindSystem<PhysicsWorld>();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->GetStats().joints, 1);
    // The keeper outlives scene loads, so it must be destroyed by hand, or the next round would
    // find its box and joint.
    DestroyImmediate(keeper);
    EXPECT_EQ(world->GetStats().joints, 0);
  }
}

}  // namespace
}  // namespace physics_test
