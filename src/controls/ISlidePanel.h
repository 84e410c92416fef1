// The sliding toolbox panel, as the level controller needs it: collapse it when a run starts.
// Found in the game scene by type; while absent, calls are skipped.
#pragma once

namespace mechanova {

class ISlidePanel {
 public:
  virtual ~ISlidePanel() = default;
  virtual bool IsExpanded() const = 0;
  virtual void Collapse() = 0;
};

}  // namespace mechanova
