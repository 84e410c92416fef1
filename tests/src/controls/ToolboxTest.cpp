#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "content/parts/PartCatalogue.h"

namespace mechanova::testing {
namespace {

LevelData TwoKinds() {
  LevelData level;
  level.LevelTime = 60;
  level.LevelObjects = {
      Part(keys::Ground, {0.0f, -4.0f}, "ground"),
      Part(keys::FlaskGoal, {3.0f, -3.3f}, "goal"),
  };
  level.CartObjects = {{keys::Ball, 2}, {keys::Trampoline, 1}};
  return level;
}

TEST_F(ControlsTest, DraggingAnItemOutMakesThePartUnderTheFinger) {
  Open(TwoKinds());
  Step(20);
  OpenToolbox();
  ASSERT_TRUE(Panel()->IsExpanded());
  Screenshot("toolbox-open");
  ToolBoxItem* item = ShownItem(Cell(0));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(Cell(0)->CountText(), "2");
  const size_t before = Parts().size();
  Swipe(UiToScreen(item->gameObject()), WorldToScreen({0.0f, 1.0f}), 20);
  ASSERT_EQ(Parts().size(), before + 1);
  BaseObject* ball = Parts().back();
  EXPECT_NEAR(ball->transform().Position().x, 0.0f, 0.3f);
  EXPECT_NEAR(ball->transform().Position().y, 1.0f, 0.3f);
  EXPECT_EQ(Ring()->ActiveObject(), ball);
  EXPECT_EQ(Cell(0)->CountText(), "1");
  Screenshot("placed");
}

}  // namespace
}  // namespace mechanova::testing
