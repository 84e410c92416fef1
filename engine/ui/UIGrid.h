// Lays its children out in cells of cellWidth x cellHeight UI units, maxPerLine to a line
// (0: one endless line). Horizontal fills rows left to right, each new row below; vertical
// fills columns top to bottom, each new column to the right. The first cell sits at the
// grid's origin and the whole block is then shifted by `pivot` (TopLeft: no shift).
//
// Subclasses change what is laid out (GetChildList, the child-list hook) and how
// (ResetPosition, the layout hook); the toolbox cell stacks its items on one spot this way.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class Transform;

class UIGrid : public Component {
 public:
  enum class Arrangement { Horizontal, Vertical };
  enum class Sorting { None, Alphabetic, Horizontal, Vertical, Custom };
  using Comparison = std::function<bool(Transform* a, Transform* b)>;  // a before b

  Arrangement arrangement = Arrangement::Horizontal;
  Sorting sorting = Sorting::None;
  UIPivot pivot = UIPivot::TopLeft;
  int maxPerLine = 0;
  float cellWidth = 200.0f;
  float cellHeight = 200.0f;
  // Children spring into their cells (strength 15, on real time) instead of jumping.
  bool animateSmoothly = false;
  // Inactive children take no cell.
  bool hideInactive = false;
  Comparison onCustomSort;             // used by Sorting::Custom
  std::function<void()> onReposition;  // after every layout
  // Lay out at the next Update (cheap to set many times in one frame).
  bool repositionNow = false;

  // Lays the children out now.
  void Reposition();
  // The children that get a cell, in cell order: the hook subclasses override.
  virtual std::vector<Transform*> GetChildList();

  // Orders used by the sorting modes.
  static bool SortByName(Transform* a, Transform* b);
  static bool SortHorizontal(Transform* a, Transform* b);  // left first
  static bool SortVertical(Transform* a, Transform* b);    // top first

 protected:
  void Start() override;
  void Update() override;

  // Places the listed children: the layout hook subclasses override.
  virtual void ResetPosition(const std::vector<Transform*>& list);
  // Sorting::Custom without onCustomSort ends here; the default keeps the order.
  virtual void Sort(std::vector<Transform*>& list);
  // Applies `sorting` to a child list (for subclasses building their own list).
  void SortList(std::vector<Transform*>& list);
  // Moves a child to its cell, or starts its spring when animating.
  void PlaceChild(Transform& child, const glm::vec3& localPosition);
  // Shifts every child (or its spring target) by the pivot offset of a block spanning
  // `maxX` x `maxY` cells (largest column and line index reached).
  void ApplyPivotOffset(int maxX, int maxY);
};

}  // namespace engine
