// Drag-and-drop items: where a drop lands, going back to the grid, dragging copies, and the
// direction restriction.
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UIDragDropItem.h"
#include "engine/ui/UIGrid.h"

using namespace engine;
using namespace ui_test;

namespace {

// Drags grid items with simulated touches and checks which surface each release reports and where
// the item ends up. Items and template copies both carry RecordingItem, which writes
// "item->surface" here before the base class handles the drop. Being outside the fixture, the list
// can be reached by copies made from the template without a pointer to the test. The tests run a
// frame first so the grid has placed its items, then press, move and lift with frames in between.
std::vector<std::string> releases;

// Notes what each release reported as the surface.
class RecordingItem : public UIDragDropItem {
 protected:
  // A null surface is noted as "nothing". The name is read before the base call, and that call
  // must stay so the normal handling of a drop still runs.
  void OnDragDropRelease(GameObject* surface) override {
    releases.push_back(GetGameObject().Name() + "->" + (surface ? surface->Name() : "nothing"));
    UIDragDropItem::OnDragDropRelease(surface);
  }
};

class DragDropTest : public UIScreenTest {
 protected:
  DragDropTest() {
    // The list outlives each fixture, so entries from an earlier test have to go first.
    releases.clear();
    grid = GameObject::Create("Grid");
    grid->SetLayer(kUiLayer);
    grid->GetTransform().SetParent(&root->GetTransform(), false);
    // With cells 150 wide the items sit at x = -400, -250 and -100 under the root; the tests press
    // at exactly these points.
    grid->GetTransform().SetLocalPosition({-400, 0, 0});
    auto* g = grid->AddComponent<UIGrid>();
    g->cellWidth = 150;
    for (int i = 0; i < 3; ++i) {
      GameObject* item = UIObject("Item" + std::to_string(i), {0, 0}, {100, 100}, grid, 5);
      item->AddComponent<RecordingItem>();
      items.push_back(item);
    }
    surface = UIObject("Surface", {300, 0}, {300, 300});
    // A copy needs its own collider and RecordingItem, or it could not be dragged and noted like
    // the items in the grid.
    Templates::Register("Test/ItemCopy", [](GameObject& copy) {
      copy.SetLayer(kUiLayer);
      copy.AddComponent<UISprite>("ButtonWide")->depth = 5;
      copy.AddComponent<UIBoxCollider>();
      copy.AddComponent<RecordingItem>();
    });
  }
  // The registration is not tied to the fixture's lifetime, so it is taken back here.
  ~DragDropTest() override { Templates::UnRegister("Test/ItemCopy"); }

  // Cell positions are local to the grid: cell 1 is 150 here but -250 under the root.
  glm::vec3 CellOf(int i) const { return {150.0f * i, 0.0f, 0.0f}; }

  GameObject* grid = nullptr;
  std::vector<GameObject*> items;
  GameObject* surface = nullptr;
};

TEST_F(DragDropTest, DroppedOnASurfaceReportsItAndGoesBackToItsCell) {
  Step();
  ASSERT_EQ(items[1]->GetTransform().LocalPosition(), CellOf(1));
  const glm::vec2 from = UiScreen({-250, 0}), to = UiScreen({300, 0});
  Down(from);
  Step();
  // The way is cut into eighths with a frame for each, so the test can stop after four and look at
  // the item in mid-drag.
  for (int i = 1; i <= 4; ++i) {
    MoveTo(from + (to - from) * (i / 8.0f));
    Step();
  }
  // Half-way the item is under the finger, no longer in its cell.
  auto* item = items[1]->GetComponent<UIDragDropItem>();
  EXPECT_TRUE(item->IsDragging());
  // Measured from the root, the position does not depend on which parent the item has during the
  // drag.
  glm::vec3 under = items[1]->GetTransform().Position() - root->GetTransform().Position();
  // Half-way from -250 to 300 is x = 25.
  EXPECT_NEAR(under.x, glm::mix(-250.0f, 300.0f, 0.5f), 1.0f);
  for (int i = 5; i <= 8; ++i) {
    MoveTo(from + (to - from) * (i / 8.0f));
    Step();
  }
  EXPECT_EQ(UICamera::HoveredObject(), surface);  // the item itself lets the touch through
  Up(to);
  Step();
  EXPECT_EQ(releases, (std::vector<std::string>{"Item1->Surface"}));
  EXPECT_FALSE(item->IsDragging());
  EXPECT_EQ(items[1]->GetTransform().Parent(), &grid->GetTransform());
  EXPECT_EQ(items[1]->GetTransform().LocalPosition(), CellOf(1));
  // The collider has to be on again after the drop, or the item could not be picked up a second
  // time.
  EXPECT_TRUE(items[1]->GetComponent<UIBoxCollider>()->Enabled());
}

TEST_F(DragDropTest, ReleasedOverNothingReportsNothing) {
  Step();
  // The drag ends 400 above the middle, away from the surface at x = 300.
  DragPath(UiScreen({-400, 0}), UiScreen({0, 400}));
  EXPECT_EQ(releases, (std::vector<std::string>{"Item0->nothing"}));
  EXPECT_EQ(items[0]->GetTransform().LocalPosition(), CellOf(0));
}

TEST_F(DragDropTest, DroppedOnAGameObjectReportsIt) {
  GamePart("DragDropSurface", {0, -3}, {4, 2});
  Step();
  // The press is in UI coordinates and the release in game coordinates, so the drop has to find a
  // part that is no widget.
  DragPath(UiScreen({-100, 0}), GameScreen({0, -3}));
  EXPECT_EQ(releases, (std::vector<std::string>{"Item2->DragDropSurface"}));
  EXPECT_EQ(items[2]->GetTransform().LocalPosition(), CellOf(2));
}

TEST_F(DragDropTest, DraggingACopyLeavesTheItemAndThrowsTheCopyAway) {
  auto* item = items[0]->GetComponent<UIDragDropItem>();
  // Both fields are set before the press, since the copy is made when the drag starts.
  item->cloneOnDrag = true;
  item->copyTemplate = "Test/ItemCopy";
  Step();
  const glm::vec2 from = UiScreen({-400, 0}), to = UiScreen({300, 0});
  Down(from);
  Step();
  MoveTo(glm::mix(from, to, 0.5f));
  Step();
  // Three items plus the copy, which joins the grid as the last child, index 3.
  ASSERT_EQ(grid->GetTransform().ChildCount(), 4u);
  GameObject* copy = &grid->GetTransform().GetChild(3)->GetGameObject();
  EXPECT_EQ(copy->Name(), "ItemCopy(Clone)");
  EXPECT_TRUE(copy->GetComponent<UIDragDropItem>()->IsDragging());
  EXPECT_FALSE(item->IsDragging());
  EXPECT_EQ(items[0]->GetTransform().LocalPosition(), CellOf(0));
  MoveTo(to);
  Step();
  Up(to);
  Step();
  // One more frame lets the discarded copy leave the grid before its children are counted.
  Step();
  EXPECT_EQ(releases, (std::vector<std::string>{"ItemCopy(Clone)->Surface"}));
  EXPECT_EQ(grid->GetTransform().ChildCount(), 3u);
  EXPECT_EQ(items[0]->GetTransform().LocalPosition(), CellOf(0));
}

TEST_F(DragDropTest, HorizontalRestrictionIgnoresAMostlyVerticalDrag) {
  auto* item = items[0]->GetComponent<UIDragDropItem>();
  item->restriction = UIDragDropItem::Restriction::Horizontal;
  Step();
  // This path goes 20 across and 300 up, so the horizontal restriction refuses it.
  DragPath(UiScreen({-400, 0}), UiScreen({-380, 300}));
  EXPECT_TRUE(releases.empty());
  EXPECT_EQ(items[0]->GetTransform().LocalPosition(), CellOf(0));

  // Now 700 across and 20 up: the same item may be dragged, and the end point still lies on the
  // surface.
  DragPath(UiScreen({-400, 0}), UiScreen({300, 20}));
  EXPECT_EQ(releases, (std::vector<std::string>{"Item0->Surface"}));
}

TEST_F(DragDropTest, PressAndHoldStartsOnlyAfterTheDelay) {
  auto* item = items[0]->GetComponent<UIDragDropItem>();
  item->restriction = UIDragDropItem::Restriction::PressAndHold;
  item->pressAndHoldDelay = 0.5f;
  Step();
  // Moved at once: no drag.
  DragPath(UiScreen({-400, 0}), UiScreen({300, 0}));
  EXPECT_TRUE(releases.empty());

  // Held still first: the drag starts by itself and follows the finger.
  Down(UiScreen({-400, 0}));
  Step();
  // 0.6 seconds without movement passes the 0.5 second delay.
  Host().StepSeconds(0.6);
  EXPECT_TRUE(item->IsDragging());
  MoveTo(UiScreen({300, 0}));
  Step();
  Up(UiScreen({300, 0}));
  Step();
  EXPECT_EQ(releases, (std::vector<std::string>{"Item0->Surface"}));
}

TEST_F(DragDropTest, PressAndHoldCopyIsHeldByTheTouchAndThrownAwayOnRelease) {
  auto* item = items[0]->GetComponent<UIDragDropItem>();
  item->restriction = UIDragDropItem::Restriction::PressAndHold;
  item->pressAndHoldDelay = 0.5f;
  item->cloneOnDrag = true;
  item->copyTemplate = "Test/ItemCopy";
  Step();
  Down(UiScreen({-400, 0}));
  Step();
  Host().StepSeconds(0.6);
  ASSERT_EQ(grid->GetTransform().ChildCount(), 4u);
  auto* copy = grid->GetTransform().GetChild(3)->GetGameObject().GetComponent<UIDragDropItem>();
  EXPECT_TRUE(copy->IsDragging());
  MoveTo(UiScreen({300, 0}));
  Step();
  // Checked before the finger lifts: the copy, not the original, has followed the touch.
  glm::vec3 under = copy->GetTransform().Position() - root->GetTransform().Position();
  EXPECT_NEAR(under.x, 300.0f, 1.0f);
  Up(UiScreen({300, 0}));
  Step();
  Step();
  EXPECT_EQ(releases, (std::vector<std::string>{"ItemCopy(Clone)->Surface"}));
  EXPECT_EQ(grid->GetTransform().ChildCount(), 3u);
  EXPECT_FALSE(item->IsDragging());
}

}  // namespace
