/*
 * Collects a grid's children, sorts them and gives them cells by index, then shifts the block by
 * its pivot. Reposition runs the whole sequence, either directly or from Update when repositionNow
 * is set. Cells are first computed from the grid's origin, and the pivot step corrects either the
 * child's position or its spring's target, so placing must come before shifting. Children being
 * dragged are left where the finger has them.
 */
#include "engine/ui/UIGrid.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/SpringPosition.h"
#include "engine/ui/UIDragDropItem.h"

namespace engine {

bool UIGrid::SortByName(Transform* a, Transform* b) {
  return a->GetGameObject().Name() < b->GetGameObject().Name();
}

bool UIGrid::SortHorizontal(Transform* a, Transform* b) {
  return a->LocalPosition().x < b->LocalPosition().x;
}

bool UIGrid::SortVertical(Transform* a, Transform* b) {
  // y grows upwards, so the larger y comes first.
  return a->LocalPosition().y > b->LocalPosition().y;
}

void UIGrid::Start() {
  Reposition();
}

void UIGrid::Update() {
  if (repositionNow) Reposition();
}

void UIGrid::Reposition() {
  // Cleared before the layout, so a request made by a hook or the callback survives until the next
  // Update.
  repositionNow = false;
  ResetPosition(GetChildList());
  if (onReposition) {
    // Called through a copy, so the callback may replace or clear onReposition while it runs.
    auto callback = onReposition;
    callback();
  }
}

std::vector<Transform*> UIGrid::GetChildList() {
  std::vector<Transform*> list;
  for (Transform* child : GetTransform().Children()) {
    if (child->GetGameObject().IsDestroying()) continue;
    if (hideInactive && !child->GetGameObject().ActiveInHierarchy()) continue;
    list.push_back(child);
  }
  SortList(list);
  return list;
}

void UIGrid::SortList(std::vector<Transform*>& list) {
  switch (sorting) {
    case Sorting::None:
      break;
    case Sorting::Alphabetic:
      // Stable, so children with equal names keep their hierarchy order.
      std::stable_sort(list.begin(), list.end(), SortByName);
      break;
    case Sorting::Horizontal:
      std::stable_sort(list.begin(), list.end(), SortHorizontal);
      break;
    case Sorting::Vertical:
      std::stable_sort(list.begin(), list.end(), SortVertical);
      break;
    case Sorting::Custom:
      if (onCustomSort) {
        // The comparison must be strict, returning false for equal items, or the sort's behaviour
        // is undefined.
        std::stable_sort(list.begin(), list.end(), onCustomSort);
      } else {
        Sort(list);
      }
      break;
  }
}

void UIGrid::Sort(std::vector<Transform*>& /*list*/) {}

namespace {

// A child under a finger keeps following the finger; it gets its cell back on release.
bool IsBeingDragged(const Transform& child) {
  auto* item = child.GetGameObject().GetComponent<UIDragDropItem>();
  return item && item->IsDragging();
}

}  // namespace

void UIGrid::PlaceChild(Transform& child, const glm::vec3& pos) {
  if (IsBeingDragged(child)) return;
  glm::vec3 offset = child.LocalPosition() - pos;
  // Compares squared length, so a child within 0.01 units of its cell is set there directly.
  if (animateSmoothly && glm::dot(offset, offset) >= 0.0001f) {
    SpringPosition* spring = SpringPosition::Begin(child.GetGameObject(), pos, 15.0f);
    spring->ignoreTimeScale = true;
  } else {
    // A spring left running from an earlier layout would pull the child away again, and
    // ApplyPivotOffset would shift its old target instead of the new position.
    if (auto* spring = child.GetGameObject().GetComponent<SpringPosition>())
      spring->SetEnabled(false);
    child.SetLocalPosition(pos);
  }
}

void UIGrid::ResetPosition(const std::vector<Transform*>& list) {
  // x counts along a line and y counts lines in both arrangements. With maxPerLine 3 and 200-unit
  // cells, the fourth child of a horizontal grid has x = 0, y = 1 and lands at (0, -200). A
  // dragged child still uses up its index, so its cell stays free.
  int x = 0, y = 0, maxX = 0, maxY = 0;
  for (Transform* t : list) {
    float z = t->LocalPosition().z;
    glm::vec3 pos = arrangement == Arrangement::Horizontal
                        ? glm::vec3(cellWidth * x, -cellHeight * y, z)
                        : glm::vec3(cellWidth * y, -cellHeight * x, z);
    PlaceChild(*t, pos);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
    // The increment has to come first: behind the maxPerLine test it would be skipped for an
    // endless line, and the children would share one cell.
    if (++x >= maxPerLine && maxPerLine > 0) {
      x = 0;
      ++y;
    }
  }
  ApplyPivotOffset(maxX, maxY);
}

// Expects positions fresh from ResetPosition; a second call would shift them again. The span runs
// between cell origins, so it uses the largest indices, not counts: with maxX = 2, 200-unit cells
// and po.x = 0.5, fx is 200 and columns at 0, 200, 400 move to -200, 0, 200.
void UIGrid::ApplyPivotOffset(int maxX, int maxY) {
  if (pivot == UIPivot::TopLeft) return;
  glm::vec2 po = PivotOffset(pivot);
  float fx, fy;
  if (arrangement == Arrangement::Horizontal) {
    fx = glm::mix(0.0f, maxX * cellWidth, po.x);
    fy = glm::mix(-maxY * cellHeight, 0.0f, po.y);
  } else {
    fx = glm::mix(0.0f, maxY * cellWidth, po.x);
    fy = glm::mix(-maxX * cellHeight, 0.0f, po.y);
  }
  for (Transform* child : GetTransform().Children()) {
    if (IsBeingDragged(*child)) continue;
    auto* spring = child->GetGameObject().GetComponent<SpringPosition>();
    if (spring && spring->Enabled()) {
      spring->target.x -= fx;
      spring->target.y -= fy;
    } else {
      glm::vec3 pos = child->LocalPosition();
      child->SetLocalPosition({pos.x - fx, pos.y - fy, pos.z});
    }
  }
}

}  // namespace engine
