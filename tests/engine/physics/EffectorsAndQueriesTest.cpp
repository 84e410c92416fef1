// Area effectors, and point, circle and ray queries with masks and the trigger switch.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using EffectorTest = PhysicsTest;

TEST_F(EffectorTest, PushesADynamicBallAlongItsAngle) {
  Physics2D::SetGravity({0, 0});
  GameObject* fan = Make("Cooler", {0, 0});
  fan->GetTransform().SetEulerAngles({0, 0, 80});  // the angle is the world's, not the object's
  AddBox(fan, {20, 20}, true);
  auto* effector = fan->AddComponent<AreaEffector2D>();
  effector->SetForceAngle(30.0f);
  effector->SetForceMagnitude(2.0f);
  GameObject* ball = Make("Ball", {0, 0});
  auto* rb = Body(ball, RigidbodyType2D::Dynamic);
  AddCircle(ball, 0.2f);
  auto* extra = AddCircle(ball, 0.1f);  // a second shape in the area pushes no harder
  extra->SetOffset({0.1f, 0});
  rb->SetMass(0.5f);
  GameObject* wall = Make("StaticPart", {2, 2});
  auto* wallBody = Body(wall, RigidbodyType2D::Static);
  AddBox(wall, {0.5f, 0.5f});

  PhysicsSteps(51);  // the first step finds the overlap, 50 more push
  glm::vec2 v = rb->Velocity();
  // 2 / 0.5 gives 4 units per second squared, and 50 steps of 0.02 s make the one second: 4 units
  // per second.
  float expected = 2.0f / 0.5f * 1.0f;  // a = F / m for one second
  EXPECT_NEAR(glm::length(v), expected, 0.05f * expected);
  EXPECT_NEAR(glm::degrees(std::atan2(v.y, v.x)), 30.0f, 0.5f);
  EXPECT_EQ(wallBody->Velocity(), glm::vec2(0.0f));

  // Switched off, it pushes no more; a negative magnitude pushes the other way.
  effector->SetEnabled(false);
  PhysicsSteps(10);
  EXPECT_NEAR(glm::length(rb->Velocity()), glm::length(v), 1e-3f);
  effector->SetEnabled(true);
  effector->SetForceMagnitude(-2.0f);
  // 50 steps of the reversed force cancel the 4 units per second; the limit of 0.8 allows for
  // steps spent finding the overlap again. The ball ends about 4.8 units from the centre, still
  // well inside the area.
  PhysicsSteps(50);
  EXPECT_LT(glm::length(rb->Velocity()), 0.2f * expected);
}

TEST_F(EffectorTest, ObjectAngleCountsWhenNotGlobal) {
  Physics2D::SetGravity({0, 0});
  GameObject* fan = Make("Fan", {0, 0});
  fan->GetTransform().SetEulerAngles({0, 0, 90});
  AddBox(fan, {20, 20}, true);
  auto* effector = fan->AddComponent<AreaEffector2D>();
  // The force angle keeps its default here, so the push along y comes from the object's 90 degrees
  // alone.
  effector->SetUseGlobalAngle(false);
  effector->SetForceMagnitude(1.0f);
  GameObject* ball = Make("Ball", {0, 0});
  auto* rb = Body(ball, RigidbodyType2D::Dynamic);
  AddCircle(ball, 0.2f);
  PhysicsSteps(20);
  EXPECT_NEAR(rb->Velocity().x, 0.0f, 1e-3f);
  EXPECT_GT(rb->Velocity().y, 0.1f);
}

// Nested targets for the queries: the wall spans -1 to 1 on both axes, inside the zone's trigger
// from -2 to 2, and the hidden circle covers x = 4.5 to 5.5 on the layer that queries skip by
// default. Each has its own layer, so a mask can single it out.
class QueryTest : public PhysicsTest {
 protected:
  QueryTest() {
    wall = Make("Wall", {0, 0});
    wall->SetLayer(8);
    wallBox = AddBox(wall, {2, 2});
    zone = Make("Zone", {0, 0});
    zone->SetLayer(9);
    zone->GetTransform().SetPosition({0, 0, -1});  // nearer the camera
    zoneBox = AddBox(zone, {4, 4}, true);
    hidden = Make("Hidden", {5, 0});
    hidden->SetLayer(Physics2D::kIgnoreRaycastLayer);
    AddCircle(hidden, 0.5f);
  }
  GameObject* wall;
  BoxCollider2D* wallBox;
  GameObject* zone;
  BoxCollider2D* zoneBox;
  GameObject* hidden;
};

TEST_F(QueryTest, PointQueryHonoursMasksTheTriggerSwitchAndDepth) {
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), zoneBox);  // the trigger is in front
  EXPECT_EQ(Physics2D::OverlapPointAll({0.5f, 0.5f}).size(), 2u);
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}, 1u << 8), wallBox);
  // 1.5 is outside the wall but inside the zone, so the mask alone must keep the zone from
  // answering.
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}, 1u << 8), nullptr);
  Physics2D::SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), wallBox);
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}), nullptr);
  Physics2D::SetQueriesHitTriggers(true);
  // "Ignore Raycast" is left out unless asked for.
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
  EXPECT_NE(Physics2D::OverlapPoint({5, 0}, Physics2D::kAllLayers), nullptr);
  // Disabled colliders are not there.
  zoneBox->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), wallBox);
  // With the zone gone, the wall's edge at x = 1 decides: this circle reaches left to 0.9 and
  // touches, the next one reaches 1.1 and misses.
  EXPECT_EQ(Physics2D::OverlapCircle({1.2f, 0}, 0.3f), wallBox);
  EXPECT_EQ(Physics2D::OverlapCircle({1.4f, 0}, 0.3f), nullptr);
}

TEST_F(QueryTest, RayFindsTheNearestAllowedColliderWithPointNormalAndDistance) {
  struct Case {
    const char* name;
    glm::vec2 origin;
    glm::vec2 direction;
    float distance;
    LayerMask mask;
    bool triggers;
    Collider2D* expected;
    float hitDistance;
  };
  // From x = -10 the zone's edge at -2 is 8 away and the wall's at -1 is 9. The direction {3, 0}
  // must still give 9, so distances are in world units and not multiples of the vector; a length
  // of 7 ends before both.
  const Case cases[] = {
      {"trigger first",
       {-10, 0.5f},
       {1, 0},
       Physics2D::kInfinity,
       Physics2D::kAllLayers,
       true,
       zoneBox,
       8.0f},
      {"triggers switched off",
       {-10, 0.5f},
       {3, 0},
       Physics2D::kInfinity,
       Physics2D::kAllLayers,
       false,
       wallBox,
       9.0f},
      {"masked to the wall", {-10, 0.5f}, {1, 0}, 50.0f, 1u << 8, true, wallBox, 9.0f},
      {"too short", {-10, 0.5f}, {1, 0}, 7.0f, Physics2D::kAllLayers, true, nullptr, 0.0f},
      {"missing above",
       {-10, 5},
       {1, 0},
       Physics2D::kInfinity,
       Physics2D::kAllLayers,
       true,
       nullptr,
       0.0f},
      {"from inside the wall", {0.5f, 0}, {1, 0}, 10.0f, 1u << 8, true, wallBox, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Physics2D::SetQueriesHitTriggers(c.triggers);
    RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
    EXPECT_EQ(hit.collider.Get(), c.expected);
    // The checks below read through c.expected, which is null for a miss.
    if (!c.expected) continue;
    EXPECT_NEAR(hit.distance, c.hitDistance, 1e-3f);
    EXPECT_NEAR(hit.point.x, c.origin.x + c.hitDistance, 1e-3f);
    // A ray that starts inside crosses no surface on its way in, so its normal is left unchecked.
    if (c.hitDistance > 0.0f) {
      EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    }
    EXPECT_EQ(hit.GetTransform(), &c.expected->GetTransform());
  }
}

TEST_F(QueryTest, RayAllListsEachColliderOnceNearestFirst) {
  std::vector<RaycastHit2D> hits =
      Physics2D::RaycastAll({-10, 0.3f}, {1, 0}, 20.0f, Physics2D::kAllLayers);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider.Get(), zoneBox);
  EXPECT_EQ(hits[1].collider.Get(), wallBox);
  EXPECT_EQ(hits[2].collider->GetGameObject().Name(), "Hidden");
  // At y = 0.3 the circle of radius 0.5 reaches 0.4 to each side, sqrt(0.25 - 0.09), so the ray
  // meets it at 5 - 0.4. The fraction is of the ray's full length: 14.6 / 20 = 0.73.
  EXPECT_NEAR(hits[2].fraction, 14.6f / 20.0f, 1e-3f);  // the circle's edge at x = 4.6
}

TEST_F(QueryTest, ZeroLengthRayIsAPointQueryAndBadInputFindsNothing) {
  RaycastHit2D hit = Physics2D::Raycast({0.5f, 0.5f}, {0, 0}, 10.0f, 1u << 8);
  EXPECT_EQ(hit.collider.Get(), wallBox);
  EXPECT_EQ(hit.distance, 0.0f);
  // A length of zero or less counts like a zero direction: the origin alone is tested.
  EXPECT_EQ(Physics2D::Raycast({0.5f, 0.5f}, {1, 0}, 0.0f, 1u << 8).collider.Get(), wallBox);
  EXPECT_EQ(Physics2D::Raycast({0.5f, 0.5f}, {1, 0}, -3.0f, 1u << 8).collider.Get(), wallBox);
  EXPECT_FALSE(Physics2D::Raycast({-10, 0.5f}, {1, 0}, NAN));
  EXPECT_FALSE(Physics2D::Raycast({NAN, 0}, {1, 0}));
  EXPECT_EQ(Physics2D::OverlapPoint({INFINITY, 0}), nullptr);
  // This switch is what changes the answer: the same ray hits at distance 0 in the table test.
  Physics2D::SetQueriesStartInColliders(false);
  RaycastHit2D out = Physics2D::Raycast({0.5f, 0}, {1, 0}, 10.0f, 1u << 8);
  EXPECT_FALSE(out);  // leaving the wall from inside is no hit
}

TEST_F(QueryTest, QueriesSeeTransformsMovedThisFrame) {
  wall->GetTransform().SetPosition({10, 10, 0});
  // No step runs after the move, so the query itself must bring the shapes up to date with the
  // transforms.
  EXPECT_EQ(Physics2D::OverlapPoint({10.5f, 10.5f}, 1u << 8), wallBox);
  EXPECT_TRUE(wallBox->OverlapPoint({10.5f, 10.5f}));
  EXPECT_FALSE(wallBox->OverlapPoint({0.5f, 0.5f}));
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(EffectorTest, AreaSwitchedOnOverABallAtRestPushesIt) {
  GameObject* ground = Make("Ground", {0, 0});
  AddBox(ground, {10, 1});
  GameObject* ball = Make("Ball", {0, 0.7f});
  auto* rb = Body(ball, RigidbodyType2D::Dynamic);
  AddCircle(ball, 0.2f);
  GameObject* fan = Make("Cooler", {0, 1});
  auto* wind = AddBox(fan, {3, 2}, true);
  // Off while the ball settles, or the push would keep it from sleeping.
  wind->SetEnabled(false);
  auto* effector = fan->AddComponent<AreaEffector2D>();
  effector->SetForceMagnitude(3.0f);
  PhysicsSteps(60);
  ASSERT_FALSE(rb->IsAwake());  // it went to sleep on the ground
  // Nothing but this call happens to the sleeping ball, so switching the area on has to wake it; a
  // push that skipped sleeping bodies would leave it at x = 0.
  wind->SetEnabled(true);
  PhysicsSteps(30);
  EXPECT_GT(ball->GetTransform().Position().x, 0.2f);
}

}  // namespace
}  // namespace physics_test
