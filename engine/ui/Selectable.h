// The dialog layer's controls: a Button runs its onClick list when clicked; a Slider holds a
// value from minValue to maxValue (0 to 1 by default) that a press or drag along it sets,
// and tells its onValueChanged list whenever the value changes (also when set from code).
// Both tint their target graphic by state (Graphic::stateTint, over its own colour) and take no
// touches while not interactable (their own flag, or a canvas group above).
#pragma once

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventList.h"
#include "engine/ui/UIEvents.h"

namespace engine {

class Graphic;

class Selectable : public Component, public IUIEventHandler {
 public:
  bool interactable = true;
  Handle<Graphic> targetGraphic;  // the graphic on this object when empty
  Color normalColor = Color::White();
  Color highlightedColor = Color::FromBytes(245, 245, 245);
  Color pressedColor = Color::FromBytes(200, 200, 200);
  Color disabledColor = Color::FromBytes(200, 200, 200, 128);

  // Its own flag and every canvas group above allow it.
  bool IsInteractable() const;

  void OnHover(bool isOver) override;
  void OnPress(bool isPressed) override;

 protected:
  void OnEnable() override { ApplyTint(); }
  void OnDisable() override;
  void LateUpdate() override { ApplyTint(); }
  Graphic* Target() const;

 private:
  void ApplyTint();
  bool _hovered = false;
  bool _pressed = false;
};

class Button : public Selectable {
 public:
  EventList<> onClick;

  void OnClick() override;
};

class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  // Sized to show the value (its width or height is the filled part of the track) ...
  Handle<Graphic> fillRect;
  // ... and moved along the track to the value.
  Handle<Graphic> handleRect;
  EventList<float> onValueChanged;

  float Value() const { return _value; }
  // Clamps (and rounds with wholeNumbers); tells onValueChanged when the value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

  void OnPress(bool isPressed) override;
  void OnDrag(glm::vec2 delta) override;

 protected:
  void OnEnable() override;

 private:
  bool Set(float value, bool notify);
  void UpdateVisuals();
  void SetFromPointer();

  float _value = 0.0f;
};

}  // namespace engine
