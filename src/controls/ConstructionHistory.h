// Undo and redo of the player's construction steps (Ctrl+Z; Ctrl+Shift+Z or Ctrl+Y): a part
// placed from the toolbox, moved, turned, flipped, linked, unlinked or sent back. Each step
// is kept as the level record of the play area once the hands are off it, and going back
// or forward rebuilds the play area from the record the way Stop does, so an undo can never
// drift from what a run restores. Runs are no steps; the history lives as long as the scene.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "src/level/LevelData.h"

namespace mechanova {

class ConstructionHistory : public engine::Component {
 public:
  ConstructionHistory();

  // Steps kept, besides the level as it was first built.
  static constexpr size_t kMaxSteps = 100;
  // The hands are off the machine for this long (real seconds) before a step is taken, so
  // a flip's short turn ends first.
  static constexpr double kSettleSeconds = 0.3;

  bool CanUndo() const { return _states.size() > 1; }
  bool CanRedo() const { return !_redo.empty(); }
  size_t StepCount() const { return _states.empty() ? 0 : _states.size() - 1; }
  void Undo();
  void Redo();
  // Takes the play area as a step now if it differs from the last one.
  void Record();

  // Whether two records hold the same construction (positions to a thousandth of a unit,
  // angles to a hundredth of a degree; the order of the parts does not matter).
  static bool SameConstruction(const LevelData& a, const LevelData& b);

 protected:
  void LateUpdate() override;

 private:
  void Restore(const LevelData& state);

  std::vector<LevelData> _states;
  std::vector<LevelData> _redo;
  bool _pending = false;
  double _lastInput = 0.0;
};

}  // namespace mechanova
