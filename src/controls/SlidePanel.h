// The toolbox panel at the left edge of the game screen: it slides open 350 UI units to the
// right and shut again, turning its arrow tab with it. Opening it during a run puts the
// machine back to building. Each slide holds the camera's touch handling for a second, so
// the finger that slid the panel does not also pan the view.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventList.h"
#include "engine/ui/UIEvents.h"
#include "src/controls/ISlidePanel.h"

namespace engine {
class TweenPosition;
class TweenRotation;
}  // namespace engine

namespace mechanova {

class CameraMovement;

class SlidePanel : public engine::Component, public engine::IUIEventHandler, public ISlidePanel {
 public:
  // ---- set in the scene ----
  engine::Handle<engine::TweenPosition> PanelTween;
  engine::Handle<engine::TweenRotation> ButtonTween;
  engine::Handle<CameraMovement> _cameraMovement;
  engine::EventList<> _expandActions;
  engine::EventList<> _collapseActions;

  // How far the panel slides open, UI units, and when its tween is set up after creation.
  static constexpr float kSlideDistance = 350.0f;
  static constexpr float kSetupDelay = 0.2f;
  // Camera touch handling is held this long after a slide, seconds of game time.
  static constexpr float kCameraLockSeconds = 1.0f;

  bool IsExpanded() const override { return _isExpanded; }
  void Expand();
  void Collapse() override;
  void Toggle();
  // A horizontal drag over the panel or its tab: right opens, left shuts.
  void OnDragDelta(float deltaX);
  // Whether the panel holds an item the player can still drag out.
  bool HasShownItems() const;

  void OnDrag(glm::vec2 delta) override { OnDragDelta(delta.x); }

 protected:
  void Start() override;

 private:
  bool IsSliding() const;
  static engine::Routine SetCanCameraMove(engine::Handle<CameraMovement> camera, double seconds);
  void LockCamera();
  void SetUpTween();

  bool _isExpanded = false;
  engine::RoutineId _cameraLock = 0;
};

// On the panel's arrow tab: dragging the tab slides the panel as dragging the panel does.
class ButtonArrowDrag : public engine::Component, public engine::IUIEventHandler {
 public:
  engine::Handle<SlidePanel> _slidePanel;
  void OnDrag(glm::vec2 delta) override;
};

}  // namespace mechanova
