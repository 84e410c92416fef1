// Small pins used inside part templates: a piece that keeps its place within its parent, a
// piece that stays upright whatever its parent does, and two colliders of one part that
// never collide with each other.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Collider2D;
}

namespace mechanova {

// Keeps the local x and y it had at start, after every frame's updates; z stays free.
class ConstarintPosition : public engine::Component {
 public:
  glm::vec3 _constarintPosition{0.0f};

 protected:
  void Start() override;
  void LateUpdate() override;
};

// Holds the world angles at (0, 0, 0) every frame.
class ConstraintRotation : public engine::Component {
 protected:
  void Update() override;
};

// The object's first collider and `Ignored` never collide.
class IgnoreCollision : public engine::Component {
 public:
  engine::Handle<engine::Collider2D> Ignored;

 protected:
  void Start() override;
};

}  // namespace mechanova
