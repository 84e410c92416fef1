// One toolbox cell (the cell template's root component): the slot it shows and its count.
// While the toolbox view is absent the cells are plain pictures and these calls are skipped.
#pragma once

#include "src/level/LevelData.h"

namespace mechanova {

class IToolBoxItemContainer {
 public:
  virtual ~IToolBoxItemContainer() = default;
  virtual const ToolboxItem* GetToolBoxItem() const = 0;
  virtual void SetToolBoxItem(const ToolboxItem& item) = 0;
  virtual void IncreaseCount() = 0;
  virtual void DecreaseCount() = 0;
};

}  // namespace mechanova
