// The selection ring: the handles drawn in the UI layer around the selected part — move in
// the middle, and on a circle around it rotate, connect, flip and, in the level editor,
// add-to-toolbox (delete keeps its own place). It follows the part on screen after every
// other per-frame update, is scaled to the screen's physical size, and takes the forbidden
// colour with the part while the part overlaps another; in that state it refuses to go.
//
// Exactly one per game scene, on the scene object "FeedbackControl".
#pragma once

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/controls/IFeedbackControl.h"

namespace engine {
class BoxCollider2D;
class Camera;
class GameObject;
class UIBoxCollider;
}  // namespace engine

namespace mechanova {

class BaseObject;
class SlidePanel;

// The connect handle as the ring sees it: it picks its picture for the selected part.
class IConnectHandle {
 public:
  virtual ~IConnectHandle() = default;
  virtual void InitSprites(BaseObject* activeObject) = 0;
};

class FeedbackControl : public engine::Component, public IFeedbackControl {
 public:
  FeedbackControl();

  // ---- set in the scene ----
  // Radius of the handles' circle, UI units before the ring's scale.
  int Radius = 100;
  engine::Handle<engine::GameObject> ControlDelete, ControlMove, ControlRotate, ControlConnect,
      ControlTurn, ControlEditorCart;
  engine::Color ForbiddenPositionColor{1.0f, 0.35f, 0.4f, 1.0f};
  engine::Handle<engine::BoxCollider2D> _screenBounds;
  engine::Handle<SlidePanel> TopPanel;
  // The ring's own touch-free box, for telling the camera where the ring is on screen.
  engine::Handle<engine::UIBoxCollider> RingArea;

  // Where the idle ring waits, outside every view.
  static constexpr float kParkedX = 10000.0f;

  // ---- IFeedbackControl ----
  BaseObject* ActiveObject() const override;
  bool IsActive() const override;
  bool IsForbiddenPosition() const override { return _isForbiddenPosition; }
  engine::BoxCollider2D* ScreenBounds() const override;
  void SetActiveGameObject(BaseObject* object) override;
  void ForbiddenPosition(bool forbidden) override;
  void Disable() override;
  void Deactivate() override;

  // Puts the ring over the part again and scrolls the view when the ring leaves it.
  void MoveToCenter();
  void CheckOutBoundsPosition();

  // Bound to the delete, add-to-toolbox and flip handles.
  void Delete();
  void AddToCart();
  void Turn();

  // Scale of the ring for a screen of `width` x `height` pixels at `dpi` dots per inch.
  static float PhysicalSizeCoef(int width, int height, float dpi);
  float PhysicalSizeCoef() const { return _physicalSizeCoef; }

  engine::Camera* GameCamera() const;
  engine::Camera* UiCamera() const;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void CorrectPosition();
  void SetColor(engine::Color color);
  void LayOutHandles();
  void FindCameras();

  engine::Handle<BaseObject> _activeObject;
  bool _isActive = false;
  bool _isForbiddenPosition = false;
  engine::Handle<engine::Camera> _gameCamera;
  engine::Handle<engine::Camera> _uiCamera;
  float _physicalSizeCoef = 1.2f;
};

}  // namespace mechanova
