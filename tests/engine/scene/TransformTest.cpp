/*
 * Pins down how rotations, parenting and object handles behave. The Euler tests call the
 * conversions between angles and quaternions directly, while the rest build small groups of
 * objects in a test host and read back world and local values. Positions and angles are compared
 * with a tolerance, since they pass through floating-point rotation.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TransformTest : public testing_support::EngineFixture {};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Euler, ReadsBackWhatWasWrittenInZeroTo360) {
  // Whole turns fall away and negatives wrap upwards: 719 comes back as 359, -90 as 270 and 360 as
  // 0.
  const glm::vec3 cases[][2] = {
      {{0, 0, 90}, {0, 0, 90}},     {{0, 0, -90}, {0, 0, 270}}, {{0, 180, 0}, {0, 180, 0}},
      {{0, 180, 45}, {0, 180, 45}}, {{0, 0, 360}, {0, 0, 0}},   {{30, 40, 50}, {30, 40, 50}},
      {{0, 0, 719}, {0, 0, 359}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c[0].x << "," << c[0].y << "," << c[0].z);
    ExpectNear(Transform::ToEuler(Transform::FromEuler(c[0])), c[1]);
  }
}

TEST(Euler, AppliesZThenXThenY) {
  // Z 90 turns x to y; a following Y 180 sends that y to y, x stays mirrored.
  glm::quat q = Transform::FromEuler({0, 180, 90});
  ExpectNear(q * glm::vec3(1, 0, 0), {0, 1, 0});
  glm::quat zx = Transform::FromEuler({90, 0, 90});
  // Z first: x -> y; then X 90: y -> z.
  ExpectNear(zx * glm::vec3(1, 0, 0), {0, 0, 1});
}

TEST_F(TransformTest, HalfTurnAboutYMirrorsChildrenInThePlane) {
  auto* part = GameObject::Create("Part");
  auto* arm = GameObject::Create("Arm");
  arm->GetTransform().SetParent(&part->GetTransform());
  arm->GetTransform().SetLocalPosition({2, 1, 0});
  EXPECT_FALSE(part->GetTransform().IsMirrored2D());
  part->GetTransform().SetLocalEulerAngles({0, 180, 0});
  EXPECT_TRUE(part->GetTransform().IsMirrored2D());
  EXPECT_TRUE(arm->GetTransform().IsMirrored2D());
  // The half turn about Y negates x and leaves y, so the local (2, 1) lands at (-2, 1).
  ExpectNear(arm->GetTransform().Position(), {-2, 1, 0});
  part->GetTransform().SetLocalEulerAngles({0, 180, 30});
  // Mirroring the picture first and turning it after: the turn runs the other way.
  EXPECT_NEAR(part->GetTransform().Angle2D(), -30.0f, 1e-3f);
}

TEST_F(TransformTest, ReparentingKeepsOrResetsWorldPlacement) {
  auto* parent = GameObject::Create("P");
  parent->GetTransform().SetPosition({10, 0, 0});
  parent->GetTransform().SetLocalEulerAngles({0, 0, 90});
  parent->GetTransform().SetLocalScale({2, 2, 1});
  auto* a = GameObject::Create("A");
  a->GetTransform().SetPosition({10, 2, 0});
  a->GetTransform().SetParent(&parent->GetTransform(), true);
  ExpectNear(a->GetTransform().Position(), {10, 2, 0});
  // The world offset from the parent is (0, 2, 0); undoing the 90 degree turn gives (2, 0, 0) and
  // undoing the scale of 2 gives (1, 0, 0).
  ExpectNear(a->GetTransform().LocalPosition(), {1, 0, 0});
  ExpectNear(a->GetTransform().LossyScale(), {1, 1, 1});
  auto* b = GameObject::Create("B");
  b->GetTransform().SetPosition({1, 0, 0});
  // Without keeping the world place, the old numbers become local ones: (1, 0, 0) is doubled,
  // turned to (0, 2, 0) and moved by 10 along x.
  b->GetTransform().SetParent(&parent->GetTransform(), false);
  ExpectNear(b->GetTransform().LocalPosition(), {1, 0, 0});
  ExpectNear(b->GetTransform().Position(), {10, 2, 0});
  b->GetTransform().SetParent(nullptr, true);
  ExpectNear(b->GetTransform().Position(), {10, 2, 0});
}

TEST_F(TransformTest, HandlesReadEmptyOnceTheTargetIsGoneAndSlotsAreNotConfused) {
  auto* a = GameObject::Create("A");
  Handle<GameObject> ha(a);
  // Destroying the object must also empty handles to its components, so one to the Transform is
  // held beside it.
  Handle<Transform> ht(&a->GetTransform());
  DestroyImmediate(a);
  EXPECT_FALSE(ha);
  EXPECT_FALSE(ht);
  // A new object may reuse the slot; the old handle must not see it.
  auto* b = GameObject::Create("B");
  EXPECT_FALSE(ha);
  EXPECT_EQ(Handle<GameObject>(b).Get(), b);
  Handle<GameObject> empty;
  EXPECT_FALSE(empty);
}

}  // namespace
