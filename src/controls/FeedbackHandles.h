// The move and rotate handles of the selection ring. The move handle hands the press to the
// selected part, which then follows the finger (or, pressed over a neighbouring part, to that
// part, which becomes the selected one). The rotate handle turns the part, and the ring with
// it, by exactly the angle the finger sweeps around the part's centre; the ring stands
// upright again on release. While a handle is held the handles that would compete with it
// are hidden.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIEvents.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace mechanova {

class FeedbackControl;

class FeedbackMoveControl : public engine::Component, public engine::IUIEventHandler {
 public:
  void OnPress(bool isPressed) override;

 private:
  FeedbackControl* Ring();
  engine::Handle<FeedbackControl> _feedbackControl;
};

class FeedbackRotateControl : public engine::Component, public engine::IUIEventHandler {
 public:
  void OnPress(bool isPressed) override;
  bool IsRotating() const { return _isRotating; }

  // The gesture's start for an object with centre `centre` and pointer point `pointer`:
  // the unit direction to the pointer (zero when they coincide).
  static glm::vec2 StartVector(glm::vec3 centre, glm::vec3 pointer);
  // The z angle (degrees) an object takes when the finger is at `pointer`, given the
  // gesture's start; `flipped` for an object mirrored about its vertical axis.
  static float RotatedAngle(glm::vec3 centre, glm::vec3 pointer, float startAngle,
                            glm::vec2 startVector, bool flipped);

 protected:
  void Update() override;

 private:
  FeedbackControl* Ring();
  void Rotate();
  static void RotateTransform(engine::Transform& t, glm::vec3 pointer, glm::vec3 startRotation,
                              glm::vec2 startVector);

  engine::Handle<FeedbackControl> _feedbackControl;
  glm::vec3 _startingContorlRot{0.0f};
  glm::vec2 _startingControlRotVector{0.0f};
  glm::vec3 _startingElementRot{0.0f};
  glm::vec2 _startingElementRotVector{0.0f};
  bool _isRotating = false;
};

}  // namespace mechanova
