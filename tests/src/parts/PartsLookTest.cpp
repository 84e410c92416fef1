// Every kind of part on a game background at phone size, building and mid-run, written as
// pictures to look at; and each part's building shape in step with its picture.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/parts/PartCatalogue.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/src/parts/PartsFixture.h"

namespace parts_test {
namespace {

using mechanova::BaseObject;

class PartsLookTest : public PartsFixture {
 protected:
  PartsLookTest() {
    EnableDisplay();
    auto* background = engine::GameObject::Create("Background");
    background->GetTransform().SetPosition({0, 0, 5});
    background
        ->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load("Art/Backgrounds/Background2"))
        ->sortingOrder = -10;
  }

  // A small machine of every kind: a ball above a goal flask, a chute, a tube, a trampoline
  // under a ball, a magnet over a ball, the bonus and failure flasks, and the level pieces.
  std::vector<BaseObject*> Machine() {
    return {
        Spawn("Parts/Ground", {0, -5.2f}),         Spawn("Parts/Wall", {-9.3f, -3.0f}),
        Spawn("Parts/Platform", {-6.5f, 0.5f}),    Spawn("Parts/PlatformShort", {6.5f, -1.5f}),
        Spawn("Parts/Block", {3.0f, -4.45f}),      Spawn("Parts/Chute", {-6.6f, 2.05f}),
        Spawn("Parts/Ball", {-7.0f, 4.0f}),        Spawn("Parts/Tube", {-3.2f, 1.25f}, -8.0f),
        Spawn("Parts/FlaskGoal", {-6.0f, -4.45f}), Spawn("Parts/Ball", {-6.0f, -1.5f}),
        Spawn("Parts/Trampoline", {0.0f, -4.6f}),  Spawn("Parts/Ball", {0.0f, -1.0f}),
        Spawn("Parts/Magnet", {3.5f, 3.5f}),       Spawn("Parts/Ball", {3.5f, 1.6f}),
        Spawn("Parts/FlaskBonus", {6.0f, -0.5f}),  Spawn("Parts/FlaskFail", {7.2f, -0.5f}),
    };
  }
};

TEST_F(PartsLookTest, EveryKindBuildingAndRunning) {
  std::vector<BaseObject*> parts = Machine();
  Step(2);
  std::cout << "building: " << Screenshot("parts-building") << "\n";
  for (BaseObject* part : parts) {
    for (auto* body : part->GetGameObject().GetComponents<engine::Rigidbody2D>()) {
      body->SetSimulated(true);
    }
    part->Activate();
  }
  Host().StepSeconds(1.0);
  std::cout << "running: " << Screenshot("parts-running") << "\n";
  // The ball over the goal flask has broken it by now.
  auto* goal = parts[8];
  EXPECT_TRUE(goal->IsMechanicActivated());
}

// The building shape covers the picture and not much more: a part is picked where it is
// drawn and is forbidden where it is seen to overlap. (Kinds whose picture is one box; parts
// with strings, blades or arms have pictures wider than what they are picked by.)
TEST_F(PartsLookTest, BuildingShapesMatchThePictures) {
  namespace keys = mechanova::keys;
  const std::set<std::string> kinds{
      keys::Ball,   keys::FlaskGoal,  keys::FlaskBonus,   keys::FlaskFail, keys::Chute,
      keys::Tube,   keys::Trampoline, keys::Magnet,       keys::Wall,      keys::Block,
      keys::Ground, keys::Platform,   keys::PlatformShort};
  for (const mechanova::LevelObject& row : mechanova::PartCatalogue()) {
    if (!kinds.count(row.Key)) continue;
    SCOPED_TRACE(row.Key);
    BaseObject* part = Spawn(row.ObjectPrefab, {0, 0});
    ASSERT_NE(part, nullptr);
    engine::Bounds drawn;
    bool first = true;
    for (auto* sprite : part->GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
      if (!sprite->GetSprite()) continue;
      // The ground's footing only fills the screen below the play area; nothing picks it.
      if (sprite->GetGameObject().Name() == "Footing") continue;
      if (first) drawn = sprite->GetBounds();
      drawn.Encapsulate(sprite->GetBounds());
      first = false;
    }
    engine::Bounds shape = part->GetComponent<engine::Collider2D>()->GetBounds();
    for (int axis = 0; axis < 2; ++axis) {
      EXPECT_NEAR(shape.Min()[axis], drawn.Min()[axis], 0.06f) << "axis " << axis;
      EXPECT_NEAR(shape.Max()[axis], drawn.Max()[axis], 0.06f) << "axis " << axis;
    }
    engine::Destroy(&part->GetGameObject());
    Step(1);
  }
}

}  // namespace
}  // namespace parts_test
