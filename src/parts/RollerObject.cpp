/*
 * Prepares a belt wheel for a run and puts the part back afterwards. The wheel is a child object
 * with its own body, collider and sprite, and each method that uses it copes with a missing one.
 * Activate and Deactivate work as a pair around the saved pose.
 */
#include "src/parts/RollerObject.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace mechanova {

engine::Rigidbody2D* RollerObject::ObjectRigibody() {
  engine::GameObject* roller = Roller.Get();
  return roller ? roller->GetComponent<engine::Rigidbody2D>() : nullptr;
}

void RollerObject::Activate() {
  BeltConnectableObject::Activate();
  engine::GameObject* roller = Roller.Get();
  if (auto* collider = roller ? roller->GetComponent<engine::Collider2D>() : nullptr) {
    collider->SetEnabled(true);
  }
  if (!IsStatic) {
    startPosition = GetTransform().LocalPosition();
    startRotation = GetTransform().EulerAngles();
    // The object's first collider is off during the run, leaving contacts to the wheel's own;
    // Deactivate reverses this.
    if (engine::Collider2D* first = FirstCollider()) first->SetEnabled(false);
  }
}

void RollerObject::Deactivate() {
  BeltConnectableObject::Deactivate();
  if (engine::GameObject* roller = Roller.Get()) {
    if (auto* collider = roller->GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    if (auto* body = roller->GetComponent<engine::Rigidbody2D>()) {
      // A static body no longer moves under forces, so the wheel holds still between runs.
      body->SetBodyType(engine::RigidbodyType2D::Static);
    }
  }
  if (!IsStatic) {
    GetTransform().SetLocalPosition(startPosition);
    GetTransform().SetEulerAngles(startRotation);
    if (engine::Collider2D* first = FirstCollider()) first->SetEnabled(true);
  }
}

void RollerObject::SetSpriteColor(engine::Color color) {
  engine::GameObject* roller = Roller.Get();
  if (auto* sprite = roller ? roller->GetComponent<engine::SpriteRenderer>() : nullptr) {
    sprite->color = color;
  }
}

}  // namespace mechanova
