/*
 * Takes a dialog from hidden to open to destroyed. Awake hides it, Open shows it, stores the
 * callback and starts the animation, and Close runs the callback, animates out and schedules the
 * destruction. Subclasses add their part through OnOpen and the two animation methods.
 */
#include "src/shell/BaseDialog.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"

namespace mechanova {

namespace {

engine::Routine DestroyAfter(engine::Handle<engine::GameObject> object, double seconds) {
  co_await engine::WaitForSecondsRealtime(seconds);
  // The object may have gone during the wait, for example with its scene.
  if (engine::GameObject* target = object.Get()) engine::Destroy(target);
}

}  // namespace

void BaseDialog::Awake() {
  GetGameObject().SetActive(false);
  if (engine::CanvasGroup* part = _dialogPart.Get()) part->alpha = 0.0f;
  if (engine::CanvasGroup* shade = _shade.Get()) shade->alpha = 0.0f;
  _isClosed = false;
}

void BaseDialog::Open(std::function<void()> onClose, const DialogParams& param) {
  GetGameObject().SetActive(true);
  OnClose = std::move(onClose);
  _isOpened = true;
  PlayOpenAnimation();
  // Runs last, so an override finds the callback stored and the opening animation started.
  OnOpen(param);
}

void BaseDialog::Close() {
  if (_isClosed) return;
  // Set before the callback runs, so a callback that calls Close again returns at once.
  _isClosed = true;
  // A closing dialog still covers the screen but its buttons no longer answer: a second tap
  // on "next level" must not leave twice.
  if (engine::CanvasGroup* part = _dialogPart.Get()) part->interactable = false;
  // Taken out first: the callback may open another dialog or leave the scene.
  if (auto onClose = std::move(OnClose)) {
    // A moved-from std::function has no specified content, so it is emptied explicitly.
    OnClose = nullptr;
    onClose();
  }
  PlayCloseAnimation();
  _isOpened = false;
  StartCoroutine(DestroyAfter(engine::Handle<engine::GameObject>(&GetGameObject()), kDestroyDelay));
}

void BaseDialog::PlayOpenAnimation() {
  if (engine::CanvasGroup* shade = _shade.Get()) {
    engine::Tween::Fade(*shade, 1.0f, kShadeSeconds);
  }
  engine::CanvasGroup* part = _dialogPart.Get();
  if (!part) return;
  part->alpha = 0.0f;
  engine::Tween::Fade(*part, 1.0f, kOpenSeconds);
  engine::Transform& body = part->GetTransform();
  // Starts 100 units above its place; OutBack carries it slightly past 0 before it settles.
  body.SetLocalPosition({0.0f, kDropHeight, 0.0f});
  engine::Tween::LocalMoveY(body, 0.0f, kOpenSeconds).SetEase(engine::Ease::OutBack);
}

void BaseDialog::PlayCloseAnimation() {
  if (engine::CanvasGroup* shade = _shade.Get()) {
    shade->blocksRaycasts = false;
    // Closing may come during the opening fade, and two tweens would then pull at the same alpha.
    engine::Tween::Kill(shade);
    engine::Tween::Fade(*shade, 0.0f, kShadeSeconds);
  }
  engine::CanvasGroup* part = _dialogPart.Get();
  if (!part) return;
  engine::Tween::Kill(part);
  // The move was started on the transform, not the group, so it needs its own Kill.
  engine::Tween::Kill(&part->GetTransform());
  engine::Tween::Fade(*part, 0.0f, kFadeOutSeconds);
  // The sink takes 0.8 s, the longest of these tweens, and so ends before the destruction at 0.9
  // s.
  engine::Tween::LocalMoveY(part->GetTransform(), -kDropHeight, kSinkSeconds)
      .SetEase(engine::Ease::InBack);
}

}  // namespace mechanova
