/*
 * Checks two helpers that go with the toolbox: the arithmetic placing the grid's two background
 * pieces, and the shadow component that adds a child picture to a sprite's object. The layout is
 * called as a plain static function, while the shadow needs a frame to run before its child is
 * looked up.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/UISprite.h"
#include "src/controls/ToolboxCompanions.h"
#include "support/EngineFixture.h"

namespace mechanova {
namespace {

using CompanionsTest = testing_support::EngineFixture;

TEST_F(CompanionsTest, LevelListBackgroundsFollowTheCellCount) {
  struct Case {
    float cellWidth, cellHeight;
    int maxPerLine, children;
    glm::ivec2 size;
    glm::vec2 top, bottom;
  };
  const Case cases[] = {
      {200, 200, 5, 40, {400, 1000}, {250, -680}, {200, -1200}},
      // Odd sizes halve toward zero, also below zero.
      {201, 200, 3, 5, {3, -267}, {51, -47}, {1, 67}},
  };
  for (const Case& c : cases) {
    auto b = UIGridEx::Layout(c.cellWidth, c.cellHeight, c.maxPerLine, c.children);
    EXPECT_EQ(b.topSize, c.size);
    EXPECT_EQ(glm::vec2(b.topPosition), c.top);
    // Just x and y are compared for both pieces.
    EXPECT_EQ(glm::vec2(b.bottomPosition), c.bottom);
  }
}

TEST_F(CompanionsTest, ShadowShowsTheSpriteInItsColourUnderIt) {
  auto* object = engine::GameObject::Create("Icon");
  object->GetTransform().SetPosition({1.0f, 2.0f, 0.0f});
  auto* sprite = object->AddComponent<engine::UISprite>("Art/Controls/ToolboxCell");
  sprite->width = 80;
  sprite->height = 60;
  sprite->depth = 10;
  // Added after the size and depth are set, so they are in place whenever the shadow reads them.
  object->AddComponent<ToolBoxShadow>();
  Step();
  engine::Transform* shadow = object->GetTransform().Find("Shadow");
  ASSERT_NE(shadow, nullptr);
  auto* picture = shadow->GetGameObject().GetComponent<engine::UISprite>();
  EXPECT_EQ(picture->width, 80);
  EXPECT_EQ(picture->height, 60);
  EXPECT_LT(picture->depth, sprite->depth);
  EXPECT_FLOAT_EQ(picture->color.a, 50.0f / 255.0f);
  // The object stands at (1, 2), so the shadow is shifted by 0.1 right and 0.1 down.
  EXPECT_NEAR(shadow->Position().x, 1.1f, 1e-5f);
  EXPECT_NEAR(shadow->Position().y, 1.9f, 1e-5f);
}

}  // namespace
}  // namespace mechanova
