/*
 * Starts the tweens of one group on a target and follows them until none is running. Play collects
 * them into _playing as handles, and Update polls that list, then raises onFinished and may
 * deactivate the target. The event handlers just translate clicks, hovers and presses into Play
 * calls according to the trigger.
 */
#include "engine/ui/UIPlayTween.h"

#include "engine/scene/GameObject.h"

namespace engine {

GameObject* UIPlayTween::Target() const {
  // A target that was set and has since been destroyed plays nothing.
  if (!tweenTarget.Id().IsNull()) return tweenTarget.Get();
  return &GetGameObject();
}

void UIPlayTween::Play(bool forward) {
  GameObject* target = Target();
  if (!target) return;
  if (!target->ActiveInHierarchy()) {
    if (ifDisabledOnPlay != EnableCondition::EnableThenPlay) return;
    target->SetActive(true);
  }
  std::vector<UITweener*> tweens = includeChildren
                                       ? target->GetComponentsInChildren<UITweener>(true)
                                       : target->GetComponents<UITweener>();
  // Reverse flips the request, so leaving a hover, which asks for false, then plays forward.
  if (playDirection == UITweener::Direction::Reverse) forward = !forward;
  // This is kept after the flip, so disableWhenFinished compares against the direction handed to
  // the tweens.
  _forward = forward;
  _playing.clear();
  for (UITweener* tween : tweens) {
    if (tween->tweenGroup != tweenGroup) continue;
    if (playDirection == UITweener::Direction::Toggle) {
      tween->Toggle();
    } else {
      if (resetOnPlay || (resetIfDisabled && !tween->IsRunning())) {
        // The direction has to be set before the reset, because ResetToBeginning reads its sign to
        // choose the starting end: factor 0 for forward, 1 for reverse.
        tween->Play(forward);
        tween->ResetToBeginning();
      }
      tween->Play(forward);
    }
    _playing.emplace_back(tween);
  }
  // Update ignores an empty list, so a play that matched no tween has to deactivate the target
  // here; onFinished is not raised in that case.
  if (_playing.empty() && disableWhenFinished != DisableCondition::DoNotDisable) {
    target->SetActive(false);
  }
}

void UIPlayTween::Update() {
  if (_playing.empty()) return;
  for (const auto& handle : _playing) {
    auto* tween = static_cast<UITweener*>(handle.Get());
    // A tween destroyed during the play counts as finished, so it cannot hold up the rest.
    if (tween && tween->IsRunning()) return;
  }
  _playing.clear();
  GameObject* target = Target();
  // The list is cleared and this choice made before the listeners run, since a listener may call
  // Play and change both _playing and _forward.
  bool disable = (disableWhenFinished == DisableCondition::DisableAfterForward && _forward) ||
                 (disableWhenFinished == DisableCondition::DisableAfterReverse && !_forward);
  onFinished.Invoke();
  if (disable && target) target->SetActive(false);
}

void UIPlayTween::OnClick() {
  if (trigger == Trigger::OnClick) Play(true);
}

void UIPlayTween::OnDoubleClick() {
  if (trigger == Trigger::OnDoubleClick) Play(true);
}

void UIPlayTween::OnHover(bool isOver) {
  if (trigger == Trigger::OnHover) Play(isOver);
  if ((trigger == Trigger::OnHoverTrue && isOver) ||
      (trigger == Trigger::OnHoverFalse && !isOver)) {
    Play(true);
  }
}

void UIPlayTween::OnPress(bool isPressed) {
  if (trigger == Trigger::OnPress) Play(isPressed);
  if ((trigger == Trigger::OnPressTrue && isPressed) ||
      (trigger == Trigger::OnPressFalse && !isPressed)) {
    Play(true);
  }
}

}  // namespace engine
