/*
 * Turns hover, press, drag and click calls into tints, clicks and slider values. Selectable keeps
 * the hovered and pressed flags and writes the matching colour to its target's stateTint. A
 * slider's pointer input runs from SetFromPointer through SetNormalizedValue and SetValue to Set,
 * the one place that stores the value, moves the fill and handle and then notifies.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UICamera.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetGameObject());
}

Graphic* Selectable::Target() const {
  // Decided by the id, not by the result of Get(): once a target is assigned, the graphic on this
  // object is no longer a fallback, even if Get() gives null.
  if (!targetGraphic.Id().IsNull()) return targetGraphic.Get();
  return GetGameObject().GetComponent<Graphic>();
}

void Selectable::ApplyTint() {
  Graphic* g = Target();
  if (!g) return;
  // Disabled wins over pressed, and pressed over hovered. LateUpdate repeats this each frame, so a
  // change in a canvas group above shows without any event.
  Color tint = !IsInteractable() ? disabledColor
               : _pressed        ? pressedColor
               : _hovered        ? highlightedColor
                                 : normalColor;
  g->stateTint = tint;
}

void Selectable::OnDisable() {
  // Cleared so that a control enabled again later does not come back looking hovered or pressed.
  _hovered = false;
  _pressed = false;
  ApplyTint();
}

void Selectable::OnHover(bool isOver) {
  _hovered = isOver;
  ApplyTint();
}

void Selectable::OnPress(bool isPressed) {
  // A release always clears the flag, but a press counts only while interactable.
  _pressed = isPressed && IsInteractable();
  ApplyTint();
}

void Button::OnClick() {
  if (IsInteractable()) onClick.Invoke();
}

float Slider::NormalizedValue() const {
  // An empty range would divide by zero below.
  if (maxValue == minValue) return 0.0f;
  return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::SetValue(float value) {
  Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
  Set(value, false);
}

bool Slider::Set(float value, bool notify) {
  if (std::isnan(value)) return false;  // a broken input must not poison the stored value
  // minValue may be above maxValue, while std::clamp requires its low bound first.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  value = std::clamp(value, lo, hi);
  if (wholeNumbers) value = std::round(value);
  // Compared after clamping and rounding, so dragging beyond an end, or from 3 to 3.2 with
  // wholeNumbers, tells nobody.
  bool changed = value != _value;
  _value = value;
  UpdateVisuals();
  // Last, so a handler sees the new Value() and the moved visuals, and may itself set the value
  // again.
  if (changed && notify) onValueChanged.Invoke(value);
  return changed;
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  Graphic* track = Target();
  if (!track) return;
  float t = NormalizedValue();
  bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  glm::vec4 r = track->LocalRect();
  float length = horizontal ? r.z - r.x : r.w - r.y;
  float start = horizontal ? (reversed ? r.z : r.x) : (reversed ? r.w : r.y);
  // Track from -100 to 100, RightToLeft, t 0.25: start is 100 and along is 100 - 0.25 * 200 = 50.
  // These are the track's local coordinates but are written as local positions of fill and handle,
  // which fits objects parented directly to the track.
  float along = start + (reversed ? -1.0f : 1.0f) * t * length;
  if (Graphic* fill = fillRect.Get()) {
    // The fill starts at the track's start and reaches the value.
    glm::vec3 p = fill->GetTransform().LocalPosition();
    if (horizontal) {
      fill->width = t * length;
      // With the pivot on the starting edge, a change of width moves only the far edge.
      fill->pivot.x = reversed ? 1.0f : 0.0f;
      p.x = start;
    } else {
      fill->height = t * length;
      fill->pivot.y = reversed ? 1.0f : 0.0f;
      p.y = start;
    }
    fill->GetTransform().SetLocalPosition(p);
  }
  if (Graphic* handle = handleRect.Get()) {
    glm::vec3 p = handle->GetTransform().LocalPosition();
    (horizontal ? p.x : p.y) = along;
    handle->GetTransform().SetLocalPosition(p);
  }
}

void Slider::SetFromPointer() {
  Graphic* track = Target();
  Camera* camera = UICamera::CurrentCamera();
  UICamera::MouseOrTouch* touch = UICamera::CurrentTouch();
  if (!track || !camera || !touch) return;
  glm::vec3 world = camera->ScreenToWorldPoint({touch->pos, 0.0f});
  glm::vec3 local = track->GetTransform().InverseTransformPoint(world);
  glm::vec4 r = track->LocalRect();
  bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  // The lower bound avoids dividing by zero on a track without size. On a track from -100 to 100,
  // local.x 50 gives 0.75, or 0.25 when reversed; SetNormalizedValue clamps points beyond the
  // ends.
  float t = horizontal ? (local.x - r.x) / std::max(1e-6f, r.z - r.x)
                       : (local.y - r.y) / std::max(1e-6f, r.w - r.y);
  SetNormalizedValue(reversed ? 1.0f - t : t);
}

void Slider::OnPress(bool isPressed) {
  Selectable::OnPress(isPressed);
  if (isPressed && IsInteractable()) SetFromPointer();
}

void Slider::OnDrag(glm::vec2 /*delta*/) {
  if (IsInteractable()) SetFromPointer();
}

}  // namespace engine
