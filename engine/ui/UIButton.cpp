/*
 * Turns pointer events into a state, and the state into a sprite and a colour on the target
 * object. Each state change goes through SetState, which captures the target's original look,
 * stores the state and calls ApplyLook; that swaps the sprite at once and either sets the colour
 * or starts a fade that Update carries on. The original look must be captured before the first
 * tint, so the code that reads or replaces it calls Init first.
 */
#include "engine/ui/UIButton.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace engine {
namespace {
UIButton* currentButton = nullptr;
}

UIButton* UIButton::Current() {
  return currentButton;
}

GameObject* UIButton::Target() const {
  // Tests the id rather than the object: a target that was assigned but no longer resolves gives
  // null, instead of recolouring this button's own object.
  if (!tweenTarget.Id().IsNull()) return tweenTarget.Get();
  return &GetGameObject();
}

UIWidget* UIButton::TargetWidget() const {
  GameObject* target = Target();
  return target ? target->GetComponent<UIWidget>() : nullptr;
}

UISprite* UIButton::TargetSprite() const {
  GameObject* target = Target();
  return target ? target->GetComponent<UISprite>() : nullptr;
}

// Runs once. A second capture could take a hover or pressed colour for the default one.
void UIButton::Init() const {
  if (_initDone) return;
  _initDone = true;
  if (UIWidget* widget = TargetWidget()) _defaultColor = widget->color;
  if (UISprite* sprite = TargetSprite(); sprite && _normalSprite.empty()) {
    _normalSprite = sprite->SpriteName();
  }
}

Color UIButton::DefaultColor() const {
  Init();
  return _defaultColor;
}

void UIButton::SetDefaultColor(Color color) {
  Init();
  _defaultColor = color;
  if (_state == State::Normal) ApplyLook(true);
}

const std::string& UIButton::NormalSprite() const {
  Init();
  return _normalSprite;
}

void UIButton::SetNormalSprite(std::string sprite) {
  Init();
  _normalSprite = std::move(sprite);
  if (_state == State::Normal) ApplyLook(true);
}

bool UIButton::IsEnabled() const {
  if (!Enabled()) return false;
  auto* area = GetGameObject().GetComponent<UIBoxCollider>();
  return !area || area->Enabled();
}

void UIButton::SetIsEnabled(bool value) {
  if (IsEnabled() == value) return;
  if (auto* area = GetGameObject().GetComponent<UIBoxCollider>()) {
    area->SetEnabled(value);
    // The component itself stays on here, so it can still fade to the disabled look.
    SetState(value ? State::Normal : State::Disabled);
  } else {
    SetEnabled(value);
  }
}

Color UIButton::ColorOf(State state) const {
  switch (state) {
    case State::Normal:
      return _defaultColor;
    case State::Hover:
      return hover;
    case State::Pressed:
      return pressed;
    case State::Disabled:
      return disabledColor;
  }
  return _defaultColor;
}

void UIButton::SetState(State state, bool immediate) {
  Init();
  _state = state;
  ApplyLook(immediate);
}

void UIButton::ApplyLook(bool immediate) {
  if (UISprite* sprite = TargetSprite()) {
    const std::string* name = &_normalSprite;
    if (_state == State::Hover && !hoverSprite.empty()) name = &hoverSprite;
    if (_state == State::Pressed && !pressedSprite.empty()) name = &pressedSprite;
    if (_state == State::Disabled && !disabledSprite.empty()) name = &disabledSprite;
    if (!name->empty()) sprite->SetSpriteName(*name);
  }
  UIWidget* widget = TargetWidget();
  if (!widget) return;
  Color to = ColorOf(_state);
  // Without Update running a fade would never advance, so an inactive button takes its colour at
  // once. Setting the fade time to the duration also ends a fade in progress, which would
  // otherwise overwrite the colour.
  if (immediate || duration <= 0.0f || !IsActiveAndEnabled()) {
    widget->color = to;
    _fadeTime = duration;
  } else {
    // Starting from the colour shown now lets a fade cut short by another state go on without a
    // jump.
    _fadeFrom = widget->color;
    _fadeTo = to;
    _fadeTime = 0.0f;
  }
}

void UIButton::Update() {
  if (_fadeTime >= duration) return;
  _fadeTime += Time::UnscaledDeltaTime();
  if (UIWidget* widget = TargetWidget()) {
    // With a duration of 0.2, a fade 0.05 seconds old is a quarter of the way.
    widget->color = Color::Lerp(_fadeFrom, _fadeTo, duration > 0 ? _fadeTime / duration : 1.0f);
  }
}

void UIButton::OnEnable() {
  Init();
  bool hovered = UICamera::HoveredObject() == &GetGameObject() && UICamera::IsPointerAMouse();
  SetState(!IsEnabled() ? State::Disabled : (hovered ? State::Hover : State::Normal), true);
}

void UIButton::OnDisable() {
  // A button that was never initialised has not touched its target, so there is nothing to put
  // back.
  if (_initDone) SetState(State::Normal, true);
}

void UIButton::OnHover(bool isOver) {
  if (!IsEnabled()) return;
  if (_state == State::Pressed) return;  // the press decides how it ends
  SetState(isOver ? State::Hover : State::Normal);
}

void UIButton::OnPress(bool isPressed) {
  if (!IsEnabled()) return;
  if (isPressed) {
    SetState(State::Pressed);
  } else {
    bool over = UICamera::HoveredObject() == &GetGameObject() && UICamera::IsPointerAMouse();
    SetState(over ? State::Hover : State::Normal);
  }
}

void UIButton::OnClick() {
  // A click raised while another button's list runs is dropped, so Current() keeps naming the
  // outer button.
  if (!IsEnabled() || currentButton) return;
  currentButton = this;
  onClick.Invoke();
  currentButton = nullptr;
}

void UIButton::OnDragOver(GameObject* /*dragged*/) {
  if (!IsEnabled()) return;
  if (dragHighlight || UICamera::IsPressing(GetGameObject())) SetState(State::Pressed);
}

void UIButton::OnDragOut(GameObject* /*dragged*/) {
  if (!IsEnabled()) return;
  if (dragHighlight || UICamera::IsPressing(GetGameObject())) SetState(State::Normal);
}

}  // namespace engine
