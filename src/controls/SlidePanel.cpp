/*
 * Slides a panel open and shut by playing its position and button tweens forward or in reverse.
 * Buttons and drags all end in Expand or Collapse, which ignore a request while a slide is running
 * or when the panel is already in the wanted state. Both run their action list first, then start
 * the tweens, flip the state and suspend camera dragging through a coroutine.
 */
#include "src/controls/SlidePanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/TweenTransform.h"
#include "src/controls/CameraMovement.h"
#include "src/controls/ToolBoxItem.h"
#include "src/level/GameManager.h"
#include "src/media/IAudioManager.h"

namespace mechanova {

namespace {

constexpr const char* kSlideSound = "sfx_panel_slide";

void PlaySound(const char* name) {
  if (IAudioManager* audio = IAudioManager::Current()) audio->PlaySound(name);
}

}  // namespace

void SlidePanel::Start() {
  engine::Handle<SlidePanel> self(this);
  // The callback holds a handle instead of a raw pointer, so it does nothing if the panel is gone
  // when the delay ends.
  Invoke("SetUpTween", kSetupDelay, [self] {
    if (SlidePanel* panel = self.Get()) panel->SetUpTween();
  });
}

void SlidePanel::SetUpTween() {
  engine::TweenPosition* tween = PanelTween.Get();
  if (!tween) return;
  // The closed end is wherever the panel stands at this moment, so it must not have slid yet. With
  // x at -500 the tween runs from -500 to -150; y and z are set to 0 at both ends.
  const glm::vec3 at = tween->GetTransform().LocalPosition();
  tween->from = {at.x, 0.0f, 0.0f};
  tween->to = {at.x + kSlideDistance, 0.0f, 0.0f};
}

bool SlidePanel::IsSliding() const {
  engine::TweenPosition* tween = PanelTween.Get();
  return tween && tween->IsRunning();
}

void SlidePanel::Expand() {
  if (IsSliding() || _isExpanded) return;
  _expandActions.Invoke();
  if (engine::TweenPosition* tween = PanelTween.Get()) tween->PlayForward();
  if (engine::TweenRotation* tween = ButtonTween.Get()) tween->PlayForward();
  // The state changes as the slide starts, so IsExpanded already tells the target while the panel
  // is still moving.
  _isExpanded = true;
  LockCamera();
  // Opening the toolbox always returns the machine to building.
  if (GameManager::IsGameStarted) {
    if (GameManager* manager = GameManager::Instance.Get()) manager->StopGame();
  }
  PlaySound(kSlideSound);
}

void SlidePanel::Collapse() {
  if (IsSliding() || !_isExpanded) return;
  _collapseActions.Invoke();
  if (engine::TweenPosition* tween = PanelTween.Get()) tween->PlayReverse();
  if (engine::TweenRotation* tween = ButtonTween.Get()) tween->PlayReverse();
  _isExpanded = false;
  LockCamera();
  PlaySound(kSlideSound);
}

void SlidePanel::Toggle() {
  if (_isExpanded) {
    Collapse();
  } else {
    Expand();
  }
}

// The size of the drag does not matter, just its sign. Further events of the same drag are
// absorbed by the guards in Expand and Collapse, and a zero delta does nothing.
void SlidePanel::OnDragDelta(float deltaX) {
  if (deltaX > 0.0f) {
    Expand();
  } else if (deltaX < 0.0f) {
    Collapse();
  }
}

bool SlidePanel::HasShownItems() const {
  for (ToolBoxItem* item : GetGameObject().GetComponentsInChildren<ToolBoxItem>()) {
    if (item->IsShown()) return true;
  }
  return false;
}

void SlidePanel::LockCamera() {
  if (!_cameraMovement) return;
  // A second slide within the second holds the camera for a full second again.
  if (_cameraLock) StopCoroutine(_cameraLock);
  _cameraLock = StartCoroutine(SetCanCameraMove(_cameraMovement, kCameraLockSeconds));
}

// Stopping this routine during the wait leaves CanDrag false, so whoever stops it must start
// another, as LockCamera does. The handle is resolved again after the wait because the camera may
// have been destroyed meanwhile.
engine::Routine SlidePanel::SetCanCameraMove(engine::Handle<CameraMovement> camera,
                                             double seconds) {
  if (CameraMovement* movement = camera.Get()) movement->CanDrag = false;
  co_await engine::WaitForSeconds(seconds);
  if (CameraMovement* movement = camera.Get()) movement->CanDrag = true;
}

void ButtonArrowDrag::OnDrag(glm::vec2 delta) {
  if (SlidePanel* panel = _slidePanel.Get()) panel->OnDragDelta(delta.x);
}

}  // namespace mechanova
