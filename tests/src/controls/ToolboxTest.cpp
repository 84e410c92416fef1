/*
 * Drives the toolbox panel with simulated swipes, taps and keys, and checks that the cells' count
 * texts, the list of parts in the level, the selected part and the panel's open state change
 * together. Most tests open the same small level, step until it has settled, open the panel and
 * drag the item a cell shows. The panel must be open first, since a shut one gives out nothing.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "content/parts/PartCatalogue.h"
#include "engine/physics/Collider2D.h"

namespace mechanova::testing {
namespace {

// Cell(0) gets two balls and Cell(1) one trampoline. A cell with two survives one placement with
// its count at 1, while the single trampoline empties its cell at once.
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
  // The level already holds its own parts, so the tests compare with this number; a new part is
  // appended and found at the back.
  const size_t before = Parts().size();
  Swipe(UiToScreen(item->GetGameObject()), WorldToScreen({0.0f, 1.0f}), 20);
  ASSERT_EQ(Parts().size(), before + 1);
  BaseObject* ball = Parts().back();
  EXPECT_NEAR(ball->GetTransform().Position().x, 0.0f, 0.3f);
  EXPECT_NEAR(ball->GetTransform().Position().y, 1.0f, 0.3f);
  // The part just dropped is also the selected one.
  EXPECT_EQ(Ring()->ActiveObject(), ball);
  EXPECT_EQ(Cell(0)->CountText(), "1");
  Screenshot("placed");
}

TEST_F(ControlsTest, ReleasingOverThePanelMakesNothingAndKeepsTheCount) {
  Open(TwoKinds());
  Step(20);
  OpenToolbox();
  ToolBoxItem* item = ShownItem(Cell(0));
  ASSERT_NE(item, nullptr);
  const glm::vec2 home = UiToScreen(item->GetGameObject());
  const size_t before = Parts().size();
  // The short swipe ends while still over the panel, so the release counts as putting the item
  // back and not as a placement.
  Swipe(home, home + glm::vec2(60.0f, -20.0f), 10);
  EXPECT_EQ(Parts().size(), before);
  EXPECT_EQ(Cell(0)->CountText(), "2");
  EXPECT_TRUE(item->IsShown());
  // Back on its spot in the cell.
  EXPECT_NEAR(glm::distance(UiToScreen(item->GetGameObject()), home), 0.0f, 1.0f);
  EXPECT_FALSE(engine::GameObject::Find(ToolBoxItem::DragDropSurfaceName)
                   ->GetComponent<engine::BoxCollider2D>()
                   ->Enabled());
}

TEST_F(ControlsTest, AClosedPanelGivesNothingAndASecondOpenWhileSlidingIsIgnored) {
  Open(TwoKinds());
  Step(20);
  // The shut panel's items lie off the screen's edge; a drag from there makes nothing.
  ToolBoxItem* item = ShownItem(Cell(0));
  ASSERT_NE(item, nullptr);
  // Called directly, because no swipe on the screen could reach an item beyond its edge.
  item->StartDragging();
  EXPECT_FALSE(item->IsDragging());

  int slides = 0;
  auto token = Panel()->_expandActions.Listen([&] { ++slides; });
  Panel()->Expand();
  Panel()->Expand();
  Panel()->Collapse();  // refused while the slide runs
  EXPECT_TRUE(Panel()->IsExpanded());
  EXPECT_EQ(slides, 1);
  EXPECT_EQ(sounds->Count("sfx_panel_slide"), 1);
  // The slide holds the camera's touches for a second.
  EXPECT_FALSE(Movement()->CanDrag);
  // Slightly more than the one second hold, so the camera must be free again.
  StepGameSeconds(1.1);
  EXPECT_TRUE(Movement()->CanDrag);
}

TEST_F(ControlsTest, TheLastItemTakesItsCellAwayAndAReturnedPartBringsItBack) {
  Open(TwoKinds());
  Step(20);
  OpenToolbox();
  ToolBoxItemContainer* trampolines = Cell(1);
  ToolBoxItem* item = ShownItem(trampolines);
  ASSERT_NE(item, nullptr);
  // Remembered while the cell is still in the row, to show later that the returned part brings it
  // back to the same place.
  const glm::vec3 secondCellAt = trampolines->GetTransform().LocalPosition();
  Swipe(UiToScreen(item->GetGameObject()), WorldToScreen({-1.0f, 0.0f}), 20);
  ASSERT_NE(item->GameElement(), nullptr);
  EXPECT_TRUE(trampolines->IsEmpty);
  // The panel still holds balls, so it stays open.
  EXPECT_TRUE(Panel()->IsExpanded());

  // The placed part goes back with the Delete key.
  StepGameSeconds(0.6);
  BaseObject* placed = item->GameElement();
  ASSERT_EQ(Ring()->ActiveObject(), placed);
  // Copied before the Delete key, since the part may be gone afterwards and its own field could no
  // longer be read.
  const std::string id = placed->ObjectID;
  engine::InputInjector::Press(engine::KeyCode::Delete);
  Step(2);
  EXPECT_EQ(PartById(id), nullptr);
  EXPECT_FALSE(trampolines->IsEmpty);
  EXPECT_TRUE(item->IsShown());
  EXPECT_EQ(trampolines->CountText(), "1");
  EXPECT_EQ(trampolines->GetTransform().LocalPosition(), secondCellAt);
  EXPECT_EQ(Ring()->ActiveObject(), nullptr);
  EXPECT_EQ(sounds->Count("sfx_element_delete"), 1);
}

TEST_F(ControlsTest, OpeningThePanelDuringARunStopsIt) {
  Open(TwoKinds());
  Step(20);
  Tap("UI Root/ButtonPlay");
  ASSERT_TRUE(GameManager::IsGameStarted);
  StepGameSeconds(0.3);
  OpenToolbox();
  EXPECT_FALSE(GameManager::IsGameStarted);
  EXPECT_TRUE(Panel()->IsExpanded());
  // Play shuts it again.
  Tap("UI Root/ButtonPlay");
  StepGameSeconds(0.5);
  EXPECT_FALSE(Panel()->IsExpanded());
}

// The cell's ItemsCount and its slot's Count both start at 1 and go 1, 0, 0 over two decreases.
// The increase must then give 1; a count that had slipped to -1 unseen would come back as 0.
TEST_F(ControlsTest, EditorCountsStopAtZero) {
  Open(TwoKinds());
  Step(3);
  ToolBoxItemContainer* cell = Cell(0);
  ASSERT_NE(cell, nullptr);
  ToolboxItem slot{"Toolbox/Ball", 1};
  cell->SetToolBoxItem(slot);
  cell->ItemsCount = 1;
  cell->DecreaseCount();
  cell->DecreaseCount();
  EXPECT_EQ(cell->ItemsCount, 0);
  EXPECT_EQ(cell->GetToolBoxItem()->Count, 0);
  EXPECT_EQ(cell->CountText(), "0");
  cell->IncreaseCount();
  EXPECT_EQ(cell->GetToolBoxItem()->Count, 1);
}

}  // namespace
}  // namespace mechanova::testing
