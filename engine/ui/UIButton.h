// A pressable widget: its target's colour and sprite follow its state (normal, hover,
// pressed, disabled), and a click runs its onClick list. The colours start from the target
// widget's own colour (the default colour). Switching the button component off and on again
// puts it back in its normal look (a pressed look cannot stick).
#pragma once

#include <string>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventList.h"
#include "engine/ui/UIEvents.h"

namespace engine {

class GameObject;
class UIWidget;
class UISprite;

class UIButton : public Component, public IUIEventHandler {
 public:
  enum class State { Normal, Hover, Pressed, Disabled };

  // The object whose widget changes colour and sprite; this object when empty.
  Handle<GameObject> tweenTarget;
  Color hover = Color::FromBytes(225, 200, 150);
  Color pressed = Color::FromBytes(183, 163, 123);
  Color disabledColor = Color::FromBytes(128, 128, 128);
  float duration = 0.2f;  // real seconds a colour change takes
  // Sprites per state; empty ones show the normal sprite.
  std::string hoverSprite;
  std::string pressedSprite;
  std::string disabledSprite;
  // Also show the pressed look when something is dragged over the button.
  bool dragHighlight = false;
  EventList<> onClick;

  Color DefaultColor() const;
  void SetDefaultColor(Color color);
  const std::string& NormalSprite() const;
  void SetNormalSprite(std::string sprite);

  // Takes touches and runs its list; the disabled look otherwise. Switches the object's touch
  // area (UIBoxCollider) when it has one, else this component.
  bool IsEnabled() const;
  void SetIsEnabled(bool enabled);

  State GetState() const { return _state; }
  void SetState(State state, bool immediate = false);

  // The button whose onClick list is running, or null.
  static UIButton* Current();

  void OnHover(bool isOver) override;
  void OnPress(bool isPressed) override;
  void OnClick() override;
  void OnDragOver(GameObject* dragged) override;
  void OnDragOut(GameObject* dragged) override;

 protected:
  void Start() override { Init(); }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Init() const;
  GameObject* Target() const;
  UIWidget* TargetWidget() const;
  UISprite* TargetSprite() const;
  void ApplyLook(bool immediate);
  Color ColorOf(State state) const;

  mutable bool _initDone = false;
  mutable Color _defaultColor = Color::White();
  mutable std::string _normalSprite;
  State _state = State::Normal;
  Color _fadeFrom = Color::White();
  Color _fadeTo = Color::White();
  float _fadeTime = 0.0f;  // seconds into the fade; >= duration when done
};

}  // namespace engine
