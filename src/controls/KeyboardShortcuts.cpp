/*
 * Polls the keyboard once per frame and applies at most one action to the part selected in the
 * ring on the same object. Removal is tested first, then rotation, then the flip, and removal and
 * flipping go through the ring.
 */
#include "src/controls/KeyboardShortcuts.h"

#include "engine/input/Input.h"
#include "engine/ui/UICamera.h"
#include "src/controls/FeedbackControl.h"
#include "src/level/GameManager.h"
#include "src/parts/BaseObject.h"

namespace mechanova {

// With -15 degrees, an upright part at z 30 goes to 15 and a mirrored one to 45; both turn
// clockwise on screen.
void KeyboardShortcuts::TurnOnScreen(BaseObject& part, float degrees) {
  glm::vec3 rotation = part.GetRotation();
  // A mirrored part shows its z angle the other way round.
  rotation.z += rotation.y > 100.0f ? -degrees : degrees;
  part.SetRotation(rotation);
}

void KeyboardShortcuts::Update() {
  using engine::Input;
  using engine::KeyCode;
  if (engine::UICamera::IsDisabled || GameManager::IsGameStarted) return;
  auto* ring = GetComponent<FeedbackControl>();
  BaseObject* part = ring ? ring->ActiveObject() : nullptr;
  if (!part) return;

  if (Input::GetKeyDown(KeyCode::Delete) || Input::GetKeyDown(KeyCode::Backspace)) {
    if (part->IsRemovable || GameManager::IsEditorMode) ring->Delete();
    // A removal key ends the frame's handling even when the part may not be removed.
    return;
  }
  if (Input::GetKeyDown(KeyCode::R) && part->IsRotatable) {
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    TurnOnScreen(*part, shift ? kTurnStep : -kTurnStep);
    return;
  }
  if (Input::GetKeyDown(KeyCode::F) && part->IsTurnable) ring->Turn();
}

}  // namespace mechanova
