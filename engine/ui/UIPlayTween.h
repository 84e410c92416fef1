// Plays the tweens of a target object when this object is clicked, pressed or hovered, or
// when Play is called (a menu transition replayed from code).
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventList.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UITweener.h"

namespace engine {

class GameObject;

class UIPlayTween : public Component, public IUIEventHandler {
 public:
  enum class Trigger {
    None,  // only Play from code
    OnClick,
    OnDoubleClick,
    OnHover,  // forward on enter, reverse on leave
    OnHoverTrue,
    OnHoverFalse,
    OnPress,  // forward on press, reverse on release
    OnPressTrue,
    OnPressFalse,
  };
  enum class EnableCondition { DoNothing, EnableThenPlay, IgnoreDisabledState };
  enum class DisableCondition {
    DisableAfterReverse = -1,
    DoNotDisable = 0,
    DisableAfterForward = 1
  };

  Handle<GameObject> tweenTarget;  // this object when empty
  int tweenGroup = 0;
  Trigger trigger = Trigger::OnClick;
  UITweener::Direction playDirection = UITweener::Direction::Forward;
  bool resetOnPlay = false;      // start each play from its beginning
  bool resetIfDisabled = false;  // ... but only tweens that are not running
  bool includeChildren = false;  // also the tweens of the target's children
  EnableCondition ifDisabledOnPlay = EnableCondition::DoNothing;
  DisableCondition disableWhenFinished = DisableCondition::DoNotDisable;
  EventList<> onFinished;  // once every tween of the play has arrived

  void Play(bool forward = true);

  void OnClick() override;
  void OnDoubleClick() override;
  void OnHover(bool isOver) override;
  void OnPress(bool isPressed) override;

 protected:
  void Update() override;

 private:
  GameObject* Target() const;

  std::vector<Handle<Component>> _playing;
  bool _forward = true;
};

}  // namespace engine
