// A scrolling window over content: the object carries a clipping UIPanel and the content
// (often a grid) below it. Dragging moves the content inside the window along `movement`;
// released, it glides on and springs back so that it does not leave the window empty.
// Widgets below take part in the drag through UIDragScrollView; UICenterOnChild centres the
// window on a child.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventList.h"
#include "engine/ui/UIEvents.h"

namespace engine {

class UIPanel;
class UICenterOnChild;

class UIScrollView : public Component, public IUIEventHandler {
 public:
  enum class Movement { Horizontal, Vertical, Unrestricted };
  enum class DragEffect { None, Momentum, MomentumAndSpring };

  Movement movement = Movement::Horizontal;
  DragEffect dragEffect = DragEffect::MomentumAndSpring;
  bool restrictWithinPanel = true;
  float momentumAmount = 35.0f;           // how far a flick carries on
  Handle<UICenterOnChild> centerOnChild;  // recentres when a drag ends
  EventList<> onDragStarted;
  EventList<> onDragFinished;

  UIPanel* Panel() const;
  // The content's box in the panel's local space (every active widget below).
  Bounds GetBounds() const;
  bool IsDragging() const { return _dragging; }

  // Moves the content by `relative` (the panel's local units), the window staying put.
  void MoveRelative(const glm::vec3& relative);
  // How far the content must move to fill the window as well as it can (zero when it does),
  // after it has first moved by `planned`.
  glm::vec3 ConstrainOffset(const glm::vec3& planned = glm::vec3(0.0f)) const;
  // Springs (or jumps, `instant`) back within the window; false when already within.
  bool RestrictWithinBounds(bool instant);
  // Back to the start of the content.
  void ResetPosition();

  // What a press or drag on the view or on a UIDragScrollView below it does.
  void Press(bool isPressed);
  void Drag(glm::vec2 deltaPixels);

  void OnPress(bool isPressed) override { Press(isPressed); }
  void OnDrag(glm::vec2 delta) override { Drag(delta); }

 protected:
  void LateUpdate() override;

 private:
  glm::vec3 AllowedAxes(const glm::vec3& v) const;

  bool _pressed = false;
  bool _dragging = false;
  glm::vec3 _momentum{0.0f};  // panel units per second
  glm::vec3 _velocity{0.0f};  // smoothed drag speed
};

// Makes a widget's presses and drags scroll the view it is in (the nearest above when empty).
class UIDragScrollView : public Component, public IUIEventHandler {
 public:
  Handle<UIScrollView> scrollView;

  void OnPress(bool isPressed) override;
  void OnDrag(glm::vec2 delta) override;

 private:
  UIScrollView* View() const;
};

// Moves a panel (and its clip offset, so the window stays) towards a target local position.
class SpringPanel : public Component {
 public:
  glm::vec3 target{0.0f};
  float strength = 10.0f;
  EventList<> onFinished;

  static SpringPanel* Begin(GameObject& panelObject, const glm::vec3& position, float strength);

 protected:
  void Update() override;
};

// Centres the scroll view's window on a child of this object: the one nearest the window's
// centre (Recenter, also when enabled and after each drag; the object itself when it has no
// active child) or a given one (CenterOn). Near the content's ends the window stops at the
// edge when the view restricts within its panel.
class UICenterOnChild : public Component {
 public:
  float springStrength = 8.0f;
  EventList<> onFinished;

  GameObject* CenteredObject() const { return _centered.Get(); }
  void Recenter();
  void CenterOn(Transform& target);

 protected:
  void OnEnable() override;

 private:
  UIScrollView* View() const;
  Handle<GameObject> _centered;
};

}  // namespace engine
