/*
 * Each pin works through the component callbacks alone: the position is captured once in Start and
 * written back in LateUpdate, the angles are rewritten in Update, and the collider pair is
 * registered in Start if both exist.
 */
#include "src/parts/Constraints.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"

namespace mechanova {

void ConstarintPosition::Start() {
  _constarintPosition = GetTransform().LocalPosition();
}

void ConstarintPosition::LateUpdate() {
  glm::vec3 p = GetTransform().LocalPosition();
  GetTransform().SetLocalPosition({_constarintPosition.x, _constarintPosition.y, p.z});
}

void ConstraintRotation::Update() {
  GetTransform().SetEulerAngles({0.0f, 0.0f, 0.0f});
}

void IgnoreCollision::Start() {
  engine::Collider2D* own = GetComponent<engine::Collider2D>();
  engine::Collider2D* other = Ignored.Get();
  if (own && other) engine::Physics2D::IgnoreCollision(*own, *other);
}

}  // namespace mechanova
