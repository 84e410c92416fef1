// The catalogue's rows against the templates they name, and the layer table.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/Content.h"
#include "content/parts/PartCatalogue.h"
#include "content/parts/PhysicsLayers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "src/parts/BaseObject.h"
#include "src/parts/FlaskObject.h"
#include "support/EngineFixture.h"

namespace {

class PartCatalogueTest : public testing_support::EngineFixture {
 protected:
  PartCatalogueTest() { mechanova::RegisterContent(); }
};

// Every row builds a part that stands still while building, with a picture and a first
// collider that reports overlaps; its toolbox icon exists too.
TEST_F(PartCatalogueTest, EveryRowBuildsAPartAndAnIcon) {
  std::set<std::string> keys;
  for (const mechanova::LevelObject& row : mechanova::PartCatalogue()) {
    SCOPED_TRACE(row.Key);
    EXPECT_TRUE(keys.insert(row.Key).second) << "key twice";
    ASSERT_TRUE(engine::Templates::Exists(row.ObjectPrefab));
    ASSERT_TRUE(engine::Templates::Exists(row.ToolboxPrefab));
    engine::GameObject* part = engine::Templates::Instantiate(row.ObjectPrefab);
    ASSERT_NE(part, nullptr);
    auto* base = part->GetComponent<mechanova::BaseObject>();
    ASSERT_NE(base, nullptr);
    auto* first = part->GetComponent<engine::Collider2D>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsTrigger());
    EXPECT_TRUE(first->Enabled());
    bool pictured = false;
    for (auto* sprite : part->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
      pictured = pictured || sprite->GetSprite() != nullptr;
    }
    EXPECT_TRUE(pictured);
    // Goal, bonus and failure parts are flasks: only a flask reports that it fired.
    if (row.IsGoal || row.IsBonus || row.IsFile) {
      EXPECT_NE(part->GetComponent<mechanova::FlaskObject>(), nullptr);
    }
    EXPECT_LE(row.IsGoal + row.IsBonus + row.IsFile, 1);
    EXPECT_NE(engine::Templates::Instantiate(row.ToolboxPrefab), nullptr);
  }
  Step(3);
}

TEST_F(PartCatalogueTest, LayerTableNamesTheLayersThePartsUse) {
  for (int layer : {8, 9, 10, 11, 12, 13, 14, 15}) {
    EXPECT_FALSE(mechanova::layers::LayerName(layer).empty()) << layer;
    EXPECT_EQ(mechanova::layers::LayerByName(mechanova::layers::LayerName(layer)), layer);
  }
  EXPECT_TRUE(mechanova::layers::LayerName(31).empty());
  EXPECT_EQ(mechanova::layers::LayerByName("Nothing"), -1);

  using mechanova::layers::ApplyCollisionMatrix;
  namespace L = mechanova::layers;
  engine::Physics2D::IgnoreLayerCollision(L::Parts, L::Scenery, true);
  ApplyCollisionMatrix();
  // Applying it again after a run changed it puts the project's matrix back.
  EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(L::Parts, L::Scenery));
  EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(L::Parts, L::Parts));
  EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(L::Shards, L::Scenery));
  EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(L::Shards, L::Parts));
  EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(L::RopeLinks, L::RopeLinks));
}

}  // namespace
