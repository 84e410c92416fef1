/*
 * Keeps snapshots of the play area in two stacks and moves between them. The back of _states is
 * the construction as last recorded; _redo holds the undone ones, the latest at its back.
 * LateUpdate reads the shortcuts and, once input has been quiet long enough, calls Record. Undo
 * and Redo also Record first, then shift one snapshot across and pass the new back of _states to
 * Restore, which rebuilds the level and matches the toolbox to it.
 */
#include "src/controls/ConstructionHistory.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIGrid.h"
#include "src/controls/IFeedbackControl.h"
#include "src/controls/ToolBoxItem.h"
#include "src/level/GameManager.h"
#include "src/level/LevelBuilder.h"
#include "src/parts/BaseObject.h"

namespace mechanova {

namespace {

LevelBuilder* Builder() {
  GameManager* manager = GameManager::Instance.Get();
  return manager ? manager->_levelBuilder.Get() : nullptr;
}

// Compares around the circle: 359.995 and 0 are 0.005 apart the short way round, so they count as
// equal.
bool NearAngle(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d) < 1e-2f;
}

bool SamePart(const LevelDataObject& a, const LevelDataObject& b) {
  return a.ObjectKey == b.ObjectKey && a.ConnectedObjectID == b.ConnectedObjectID &&
         a.IsCartObject == b.IsCartObject && a.IsInterctable == b.IsInterctable &&
         a.ToolboxItem.Target == b.ToolboxItem.Target &&
         glm::length(a.Position - b.Position) < 1e-3f && NearAngle(a.Rotation.x, b.Rotation.x) &&
         NearAngle(a.Rotation.y, b.Rotation.y) && NearAngle(a.Rotation.z, b.Rotation.z);
}

bool HandsOn() {
  using engine::Input;
  return Input::TouchCount() > 0 || Input::GetMouseButton(0) || Input::GetMouseButton(1) ||
         Input::GetMouseButton(2) || Input::AnyKey();
}

}  // namespace

ConstructionHistory::ConstructionHistory() {
  // After the parts, the ring and the camera have had their say this frame.
  SetExecutionOrder(300);
}

bool ConstructionHistory::SameConstruction(const LevelData& a, const LevelData& b) {
  if (a.LevelObjects.size() != b.LevelObjects.size()) return false;
  // A repeated id overwrites its entry, so three parts with two ids leave two entries and the size
  // test below answers false.
  std::map<std::string, const LevelDataObject*> byId;
  for (const LevelDataObject& part : a.LevelObjects) byId[part.ObjectID] = &part;
  if (byId.size() != a.LevelObjects.size()) return false;
  for (const LevelDataObject& part : b.LevelObjects) {
    auto found = byId.find(part.ObjectID);
    if (found == byId.end() || !SamePart(*found->second, part)) return false;
  }
  return true;
}

void ConstructionHistory::Record() {
  LevelBuilder* builder = Builder();
  if (!builder || !builder->IsBuilt() || GameManager::IsGameStarted) return;
  LevelData now = builder->SaveLevelData();
  // An unchanged area leaves here before the redo list is touched, which lets Redo call Record
  // first and still have something to redo.
  if (!_states.empty() && SameConstruction(_states.back(), now)) return;
  _states.push_back(std::move(now));
  if (_states.size() > 1) _redo.clear();
  // 100 steps make 101 records, the extra one being the starting point. A 102nd pushes out the
  // oldest, and the next one becomes the furthest Undo can reach.
  if (_states.size() > kMaxSteps + 1) _states.erase(_states.begin());
}

void ConstructionHistory::LateUpdate() {
  using engine::Input;
  using engine::KeyCode;
  if (GameManager::IsGameStarted) return;
  LevelBuilder* builder = Builder();
  if (!builder || !builder->IsBuilt()) return;
  if (_states.empty()) Record();

  const bool ctrl = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
  const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
  if (ctrl && !engine::UICamera::IsDisabled) {
    // Shift+Z is tested before plain Z, since the branch below would take it as an undo.
    if (Input::GetKeyDown(KeyCode::Y) || (shift && Input::GetKeyDown(KeyCode::Z))) {
      Redo();
    } else if (Input::GetKeyDown(KeyCode::Z)) {
      Undo();
    }
  }

  const double now = engine::Time::UnscaledTime();
  // Input restarts the wait: hands last seen at 10.0 s give a record on the first quiet frame from
  // 10.3 s on.
  if (HandsOn()) {
    _pending = true;
    _lastInput = now;
    return;
  }
  if (_pending && now - _lastInput >= kSettleSeconds) {
    _pending = false;
    Record();
  }
}

// From states A, B, C this leaves A, B with C on the redo list, and restores B. The last record is
// never popped, so there is one to restore.
void ConstructionHistory::Undo() {
  // A step the hands have only just finished counts before it is undone.
  Record();
  _pending = false;
  if (!CanUndo()) return;
  _redo.push_back(std::move(_states.back()));
  _states.pop_back();
  Restore(_states.back());
}

// If the area was changed after the undo, Record clears the redo list and nothing is redone, so
// fresh work is not overwritten.
void ConstructionHistory::Redo() {
  Record();
  _pending = false;
  if (!CanRedo()) return;
  _states.push_back(std::move(_redo.back()));
  _redo.pop_back();
  Restore(_states.back());
}

void ConstructionHistory::Restore(const LevelData& state) {
  GameManager* manager = GameManager::Instance.Get();
  if (!manager || GameManager::IsGameStarted) return;
  if (IFeedbackControl* ring = IFeedbackControl::Find()) ring->Deactivate();
  // The path a Stop takes: the play area is rebuilt from the record.
  GameManager::_levelData = state;
  manager->StopGame();

  // An item shows in its cell exactly when no part in the play area came from it; the
  // editor's items never leave.
  if (GameManager::IsEditorMode) return;
  std::vector<engine::ObjectId> placed;
  for (const LevelDataObject& part : state.LevelObjects) {
    if (!part.ToolboxItem.Target.IsNull()) placed.push_back(part.ToolboxItem.Target);
  }
  std::vector<engine::UIGrid*> cells;
  for (ToolBoxItem* item : engine::SceneManager::FindObjectsOfType<ToolBoxItem>(true)) {
    const bool out = std::find(placed.begin(), placed.end(), item->GetInstanceID()) != placed.end();
    // Active while out, or hidden while not out, is the wrong state; only such items are switched.
    if (item->GetGameObject().ActiveSelf() == out) item->GetGameObject().SetActive(!out);
    if (engine::Transform* parent = item->GetTransform().Parent()) {
      if (auto* grid = parent->GetGameObject().GetComponent<engine::UIGrid>())
        cells.push_back(grid);
    }
  }
  // Cells are laid out after the loop, when the items have their final visibility.
  for (engine::UIGrid* cell : cells) cell->Reposition();
}

}  // namespace mechanova
