/*
 * Turns presses on two handles into movement and rotation of the part that the ring reports as
 * active. The move handler passes the press on and leaves the following to the part. The rotate
 * handler stores angles and directions on press, works out new angles from them in Update until
 * release, then sets the ring back. The ring is measured through the UI camera and the part
 * through the game camera, so the pointer and start direction are kept separately for both.
 */
#include "src/controls/FeedbackHandles.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "src/controls/FeedbackControl.h"
#include "src/level/GameManager.h"
#include "src/media/IAudioManager.h"
#include "src/parts/BaseObject.h"

namespace mechanova {

namespace {

void PlaySound(const char* name) {
  if (IAudioManager* audio = IAudioManager::Current()) audio->PlaySound(name);
}

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// Flattening z to 0 keeps the later angle and overlap tests in one plane. Without a camera the
// result is the world origin.
glm::vec3 PointerThrough(engine::Camera* camera) {
  if (!camera) return glm::vec3(0.0f);
  const glm::vec3 pointer = engine::Input::MousePosition();
  glm::vec3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
  world.z = 0.0f;
  return world;
}

// The lookup by name runs only while the cached handle resolves to nothing, which spares a scene
// search on each frame of a rotation.
FeedbackControl* FindRing(engine::Handle<FeedbackControl>& cache) {
  if (FeedbackControl* ring = cache.Get()) return ring;
  if (engine::GameObject* object = engine::GameObject::Find(IFeedbackControl::ObjectName)) {
    cache = object->GetComponent<FeedbackControl>();
  }
  return cache.Get();
}

}  // namespace

// ---------------------------------------------------------------- move

FeedbackControl* FeedbackMoveControl::Ring() {
  return FindRing(_feedbackControl);
}

void FeedbackMoveControl::OnPress(bool isPressed) {
  FeedbackControl* ring = Ring();
  BaseObject* part = ring ? ring->ActiveObject() : nullptr;
  if (!part) return;
  // In a forbidden position the overlap test is skipped, so the press stays with the selected part
  // even when a neighbour lies beneath the handle.
  if (isPressed && !ring->IsForbiddenPosition()) {
    const glm::vec3 world = PointerThrough(ring->GameCamera());
    for (engine::Collider2D* hit : engine::Physics2D::OverlapPointAll({world.x, world.y})) {
      auto* other = hit->GetComponentInParent<BaseObject>();
      if (!other) continue;
      // Under the handle lies a neighbour: the press is the neighbour's.
      if (other != part) {
        other->OnPress(true);
        return;
      }
      // Hits count in the order returned: once the selected part comes up, it keeps the press and
      // later neighbours are ignored.
      break;
    }
  }
  const bool shown = !isPressed;
  if (part->IsConnectable) SetShown(ring->ControlConnect, shown);
  if (part->IsTurnable) SetShown(ring->ControlTurn, shown);
  if (part->IsRotatable) SetShown(ring->ControlRotate, shown);
  if (GameManager::IsEditorMode) SetShown(ring->ControlDelete, shown);
  part->OnPress(isPressed);
  PlaySound(isPressed ? "sfx_element_start_move" : "sfx_element_put");
}

// ---------------------------------------------------------------- rotate

FeedbackControl* FeedbackRotateControl::Ring() {
  return FindRing(_feedbackControl);
}

glm::vec2 FeedbackRotateControl::StartVector(glm::vec3 centre, glm::vec3 pointer) {
  glm::vec2 v(pointer.x - centre.x, pointer.y - centre.y);
  const float length = glm::length(v);
  return length > 0.0f ? v / length : glm::vec2(0.0f);
}

float FeedbackRotateControl::RotatedAngle(glm::vec3 centre, glm::vec3 pointer, float startAngle,
                                          glm::vec2 startVector, bool flipped) {
  const glm::vec2 v = StartVector(centre, pointer);
  float a = 0.0f;
  // The arc cosine gives the size of the sweep, 0 to 180 degrees, and the cross product below
  // gives its direction. From (1, 0) to (0, 1) the sweep is 90 and the cross product 1, so a start
  // angle of 30 becomes 120, or -60 when flipped. A zero vector leaves the start angle unchanged.
  if (glm::length(v) > 0.0f && glm::length(startVector) > 0.0f) {
    // Rounding can push the dot product of two unit vectors just past 1, where acos would return
    // NaN.
    const float cosine = std::clamp(glm::dot(startVector, v), -1.0f, 1.0f);
    a = std::acos(cosine) * 180.0f / 3.14159265358979f;
  }
  // A mirrored part turns the other way for the same angle.
  if (flipped) a = -a;
  if (startVector.x * v.y - startVector.y * v.x < 0.0f) a = -a;
  return startAngle + a;
}

void FeedbackRotateControl::RotateTransform(engine::Transform& t, glm::vec3 pointer,
                                            glm::vec3 startRotation, glm::vec2 startVector) {
  const glm::vec3 current = t.EulerAngles();
  const bool flipped = current.y > 100.0f;
  const float z = RotatedAngle(t.Position(), pointer, startRotation.z, startVector, flipped);
  // Writing x and y back unchanged preserves the mirroring, which is read from y.
  t.SetEulerAngles({current.x, current.y, z});
}

void FeedbackRotateControl::OnPress(bool isPressed) {
  FeedbackControl* ring = Ring();
  if (!ring) return;
  BaseObject* part = ring->ActiveObject();
  if (part) {
    const bool shown = !isPressed;
    if (part->IsConnectable) SetShown(ring->ControlConnect, shown);
    if (part->IsTurnable) SetShown(ring->ControlTurn, shown);
    SetShown(ring->ControlMove, shown);
    if (GameManager::IsEditorMode) SetShown(ring->ControlDelete, shown);
    if (!isPressed) PlaySound("sfx_element_put");
  }
  if (!isPressed || !part) {
    // The stored angle is meaningful only after a press has started a rotation, so a release
    // without one must not write it to the ring.
    if (_isRotating) ring->GetTransform().SetEulerAngles(_startingContorlRot);
    _isRotating = false;
    return;
  }
  PlaySound("sfx_element_start_rotate");
  _isRotating = true;
  const glm::vec3 onUi = PointerThrough(ring->UiCamera());
  const glm::vec3 onGame = PointerThrough(ring->GameCamera());
  _startingContorlRot = ring->GetTransform().EulerAngles();
  _startingControlRotVector = StartVector(ring->GetTransform().Position(), onUi);
  _startingElementRot = part->GetRotation();
  _startingElementRotVector = StartVector(part->GetTransform().Position(), onGame);
}

void FeedbackRotateControl::Update() {
  if (_isRotating) Rotate();
}

void FeedbackRotateControl::Rotate() {
  FeedbackControl* ring = Ring();
  if (!ring) return;
  const glm::vec3 onUi = PointerThrough(ring->UiCamera());
  const glm::vec3 onGame = PointerThrough(ring->GameCamera());
  // The angle is measured from the start of the gesture rather than from the last frame, so
  // rounding errors do not add up.
  RotateTransform(ring->GetTransform(), onUi, _startingContorlRot, _startingControlRotVector);
  BaseObject* part = ring->ActiveObject();
  if (!part) return;
  const glm::vec3 current = part->GetRotation();
  const bool flipped = current.y > 100.0f;
  const float z = RotatedAngle(part->GetTransform().Position(), onGame, _startingElementRot.z,
                               _startingElementRotVector, flipped);
  part->SetRotation({current.x, current.y, z});
}

}  // namespace mechanova
