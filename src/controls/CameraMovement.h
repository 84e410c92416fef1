// The game camera's movement (on "GameCamera"): fits its size to the level so that every
// part and the background show, and lets the player look around while building — one finger
// on empty ground pans, two fingers pinch-zoom about their midpoint, a double tap toggles
// between the fitted view and a close-up. On a desktop the wheel zooms about the pointer and
// the right or middle button pans. The view never shows anything beyond the background.
//
// Touches are read after every other per-frame update (the parts and the ring have moved).
// Gotcha: "size" is the orthographic size, half the visible height in world units; the
// fitted size is the largest allowed (most zoomed out), kMaxZoomSize the smallest.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/controls/ICameraMovement.h"

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace mechanova {

class IFeedbackControl;

class CameraMovement : public engine::Component, public ICameraMovement {
 public:
  CameraMovement();

  // ---- set in the scene ----
  // The background picture: its own size, its drawn bounds and its box collider (if any).
  engine::Handle<engine::SpriteRenderer> sr;
  // Edge objects placed just outside the fitted view (optional; each needs a renderer).
  engine::Handle<engine::GameObject> TopOffeset, BottomOffeset, LeftOffeset, Rightffeset;
  // Subtracted from the background's width and height when fitting, world units.
  glm::vec2 Padding{0.0f};

  // ---- state ----
  bool IsDrag = false;  // a one-finger pan is in progress
  bool IsZoom = false;  // a two-finger pinch is in progress
  // Touch handling is allowed; the toolbox panel clears it for a second after each slide.
  bool CanDrag = true;

  // Wheel notches needed to halve or double the size.
  static constexpr float kWheelNotchesPerDoubling = 4.0f;
  // Scroll speed when the ring leaves the screen, world units per second.
  static constexpr float kScrollSpeed = 5.0f;
  static constexpr float kMoveSeconds = 0.2f;

  // ---- ICameraMovement ----
  void SetCameraSize() override;
  void MoveToCenter() override;
  void ZoomOut() override;

  void MoveTo(glm::vec3 position);
  // One scroll step (this frame's time) towards each screen edge the rectangle crosses.
  bool MoveCameraInBounds(glm::vec3 pointMax, glm::vec3 pointMin, glm::vec3 offset);

  // The rectangle the game camera sees when placed at `position` (depth 0).
  static engine::Bounds OrthographicBounds(glm::vec3 position);
  // Distance between the current points over distance between the old ones; 1 when either is 0.
  static float GetScaleFactor(glm::vec2 position1, glm::vec2 position2, glm::vec2 oldPosition1,
                              glm::vec2 oldPosition2);

  float MinZoom() const { return _minZoom; }  // the fitted size
  float MaxZoom() const { return _maxZoom; }  // the close-up size
  bool IsZoomAnimating() const { return _isCorountineZoom; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Camera* Cam() const;
  IFeedbackControl* Ring() const;
  glm::vec3 ScreenToWorld(glm::vec2 screen) const;
  bool IsCameraOutBounds(glm::vec3 position) const;
  void ClampCameraPosition();
  void HandleDoubleTap();
  void HandleOneFingerPan();
  void HandlePinch();
  void HandleMouse();
  void DismissRing();
  engine::Bounds BackgroundArea() const;
  // The double tap's animation to the close-up (zoomIn) or to the fitted, centred view.
  static engine::Routine ZoomRoutine(engine::Handle<CameraMovement> self, bool zoomIn);

  glm::vec3 _initialTouchPosition{0.0f};
  glm::vec3 _initialCameraPosition{0.0f};
  glm::vec3 _initialTouch0Position{0.0f};
  glm::vec3 _initialTouch1Position{0.0f};
  glm::vec3 _initialMidPointScreen{0.0f};
  float _initialOrthographicSize = 0.0f;
  float _minZoom = 5.625f;
  float _maxZoom = 4.0f;
  bool _isCorountineZoom = false;
  // The background's collider rectangle as the fit leaves it (used when it has no collider).
  engine::Bounds _backgroundArea;
  bool _fitted = false;
  // Desktop pan with the right or middle button.
  bool _isMousePan = false;
  glm::vec2 _mousePanStart{0.0f};
  glm::vec3 _mousePanCamera{0.0f};
};

}  // namespace mechanova
