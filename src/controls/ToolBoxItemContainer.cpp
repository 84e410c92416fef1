/*
 * Lays out the items of a toolbox cell on one spot and shows how many there are on a badge.
 * ResetPosition does the main work: it records whether the cell is empty, updates picture and
 * badge, asks the parent grid to lay itself out, then places the items. In play the number is the
 * length of the item list; in the editor it comes from the slot data, which IncreaseCount and
 * DecreaseCount keep in step. ToolBoxGrid reads IsEmpty to leave empty cells out of its rows.
 */
#include "src/controls/ToolBoxItemContainer.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "src/controls/ToolBoxItem.h"
#include "src/level/GameManager.h"

namespace mechanova {

ToolBoxItemContainer::ToolBoxItemContainer() {
  // One item to a line: the cell's items lie on one spot and read as a single icon.
  maxPerLine = 1;
  // Placed items are inactive, so this drops them from the list and thereby from the count shown
  // in play.
  hideInactive = true;
}

void ToolBoxItemContainer::FindParts() {
  if (_found) return;
  // Set before the search, so it runs once even if a label or parent grid is not found. Several
  // methods call this first because any of them may run before Start.
  _found = true;
  if (engine::Transform* parent = GetTransform().Parent()) {
    _parentGrid = parent->GetGameObject().GetComponent<engine::UIGrid>();
  }
  if (auto* label = GetGameObject().GetComponentInChildren<engine::UILabel>(true)) {
    _label = label;
    // The badge sprite is searched for from the label's parent, inactive objects included, since
    // the badge may be hidden at the time.
    if (engine::Transform* badge = label->GetTransform().Parent()) {
      _labelSprite = badge->GetGameObject().GetComponentInChildren<engine::UISprite>(true);
    }
  }
}

void ToolBoxItemContainer::Start() {
  const bool editor = GameManager::IsEditorMode;
  if (engine::GameObject* plus = buttonPlus.Get()) plus->SetActive(editor);
  if (engine::GameObject* minus = buttonMinus.Get()) minus->SetActive(editor);
  FindParts();
  UIGrid::Start();
}

std::vector<engine::Transform*> ToolBoxItemContainer::GetChildList() {
  std::vector<engine::Transform*> list;
  for (engine::Transform* child : GetTransform().Children()) {
    // An item already marked for destruction can still be among the children and would otherwise
    // be counted.
    if (child->GetGameObject().IsDestroying()) continue;
    if (!child->GetGameObject().GetComponent<ToolBoxItem>()) continue;
    if (hideInactive && !child->GetGameObject().ActiveInHierarchy()) continue;
    list.push_back(child);
  }
  SortList(list);
  return list;
}

void ToolBoxItemContainer::ShowCount(int count, bool badgeShown) {
  if (engine::UILabel* label = _label.Get()) label->SetText(std::to_string(count));
  if (engine::UISprite* badge = _labelSprite.Get()) badge->GetGameObject().SetActive(badgeShown);
}

std::string ToolBoxItemContainer::CountText() const {
  engine::UILabel* label = _label.Get();
  return label ? label->Text() : std::string();
}

void ToolBoxItemContainer::ResetPosition(const std::vector<engine::Transform*>& list) {
  FindParts();
  // Must be set before the parent's Reposition below, because ToolBoxGrid decides from it whether
  // this cell takes up a place.
  IsEmpty = list.empty();
  bool badgeShown = !IsEmpty;
  if (engine::GameObject* picture = slot.Get()) picture->SetActive(!IsEmpty);
  if (GameManager::IsEditorMode) {
    ItemsCount = _toolBoxItem ? _toolBoxItem->Count : 0;
    if (ItemsCount <= 0) badgeShown = false;
    ShowCount(ItemsCount, badgeShown);
  } else {
    ShowCount(static_cast<int>(list.size()), badgeShown);
  }
  if (engine::UIGrid* parent = _parentGrid.Get()) parent->Reposition();

  // With maxPerLine at 1, c returns to 0 after each item, so all land at offset 0 and largest
  // stays 0. With 3 the offsets would be 0, 1 and 2 cell sizes, then 0 again, and largest would be
  // 2. Each item keeps its own z.
  int c = 0, largest = 0;
  for (engine::Transform* item : list) {
    const float z = item->LocalPosition().z;
    const glm::vec3 at = arrangement == Arrangement::Horizontal
                             ? glm::vec3(cellWidth * c, 0.0f, z)
                             : glm::vec3(0.0f, -cellHeight * c, z);
    PlaceChild(*item, at);
    largest = std::max(largest, c);
    // The line never advances: past maxPerLine the items lie on the first ones.
    if (++c >= maxPerLine && maxPerLine > 0) c = 0;
  }
  if (arrangement == Arrangement::Horizontal) {
    ApplyPivotOffset(largest, 0);
  } else {
    ApplyPivotOffset(0, largest);
  }
}

void ToolBoxItemContainer::IncreaseCount() {
  FindParts();
  ++ItemsCount;
  ShowCount(ItemsCount, ItemsCount > 0);
  // Written back to the slot because ResetPosition reloads ItemsCount from there in the editor;
  // otherwise the next layout would undo the change.
  if (_toolBoxItem) _toolBoxItem->Count = ItemsCount;
}

void ToolBoxItemContainer::DecreaseCount() {
  FindParts();
  // At zero nothing changes, so the count does not go negative. Going from 1 to 0 also hides the
  // badge.
  if (ItemsCount == 0) return;
  --ItemsCount;
  ShowCount(ItemsCount, ItemsCount > 0);
  if (_toolBoxItem) _toolBoxItem->Count = ItemsCount;
}

std::vector<engine::Transform*> ToolBoxGrid::GetChildList() {
  std::vector<engine::Transform*> list;
  for (engine::Transform* child : GetTransform().Children()) {
    if (child->GetGameObject().IsDestroying()) continue;
    auto* cell = child->GetGameObject().GetComponentInChildren<ToolBoxItemContainer>(true);
    // The search includes inactive cells, and a child without any cell is kept as an ordinary grid
    // entry.
    if (cell && cell->IsEmpty) continue;
    if (hideInactive && !child->GetGameObject().ActiveInHierarchy()) continue;
    list.push_back(child);
  }
  SortList(list);
  return list;
}

}  // namespace mechanova
