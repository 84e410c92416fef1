// One toolbox cell: the items of one kind of part stacked on one spot, a count badge, and in
// the level editor plus and minus buttons for the count the level stores. A cell that runs
// out of items drops out of the toolbox list and comes back when a part is returned.
//
// The cell lays out only its items (children carrying a ToolBoxItem); its slot picture,
// badge and buttons are children too and keep their places.
#pragma once

#include <optional>

#include "engine/scene/Object.h"
#include "engine/ui/UIGrid.h"
#include "src/controls/IToolBoxItemContainer.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

namespace mechanova {

class ToolBoxItemContainer : public engine::UIGrid, public IToolBoxItemContainer {
 public:
  ToolBoxItemContainer();

  // ---- set in the cell template ----
  engine::Handle<engine::GameObject> buttonPlus;
  engine::Handle<engine::GameObject> buttonMinus;
  // The cell's slot picture, hidden with the cell when it is empty.
  engine::Handle<engine::GameObject> slot;

  // The cell lays out no item now.
  bool IsEmpty = true;
  // The editor's count, shown in the badge.
  int ItemsCount = 0;

  const ToolboxItem* GetToolBoxItem() const override {
    return _toolBoxItem ? &*_toolBoxItem : nullptr;
  }
  void SetToolBoxItem(const ToolboxItem& item) override { _toolBoxItem = item; }
  void IncreaseCount() override;
  void DecreaseCount() override;

  // The text the badge shows.
  std::string CountText() const;

  std::vector<engine::Transform*> GetChildList() override;

 protected:
  void Start() override;
  void ResetPosition(const std::vector<engine::Transform*>& list) override;

 private:
  void FindParts();
  void ShowCount(int count, bool badgeShown);

  engine::Handle<engine::UIGrid> _parentGrid;
  engine::Handle<engine::UILabel> _label;
  engine::Handle<engine::UISprite> _labelSprite;
  std::optional<ToolboxItem> _toolBoxItem;
  bool _found = false;
};

// The toolbox list: lays out only the cells that still hold an item.
class ToolBoxGrid : public engine::UIGrid {
 public:
  std::vector<engine::Transform*> GetChildList() override;
};

}  // namespace mechanova
