// What a contact callback is told, and the interface a component implements to be told.
// Callbacks come after the world has finished its physics step, never from inside Box2D:
// first the enters and exits in the order Box2D found them, then the trigger stays. A
// collider that is disabled, destroyed or deactivated reports its exits at once, while both
// colliders still exist.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/scene/Object.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
  glm::vec2 point{0.0f};    // world point
  glm::vec2 normal{0.0f};   // unit, pointing from the other collider towards this one
  float separation = 0.0f;  // negative when the shapes overlap, world units
};

// One side's view of a collision: "collider" is the other one, as in the classic API.
class Collision2D {
 public:
  // The other collider, its body (may be null) and its object.
  Collider2D* Collider() const;
  Rigidbody2D* Rigidbody() const;
  GameObject* GetGameObject() const;
  Transform* GetTransform() const;
  // This side's collider and body.
  Collider2D* OtherCollider() const;
  Rigidbody2D* OtherRigidbody() const;

  // Velocity of the other collider's point of contact minus this one's, world units per
  // second, as the two met (before the solver acted). Its length is the impact speed.
  glm::vec2 RelativeVelocity() const { return _relativeVelocity; }
  int ContactCount() const { return _contactCount; }
  // i in [0, ContactCount()); out of range gives an empty point.
  ContactPoint2D GetContact(int i) const {
    return i >= 0 && i < _contactCount ? _contacts[static_cast<size_t>(i)] : ContactPoint2D{};
  }

 private:
  friend class PhysicsWorld;
  Handle<Collider2D> _collider;
  Handle<Rigidbody2D> _rigidbody;
  Handle<Collider2D> _otherCollider;
  Handle<Rigidbody2D> _otherRigidbody;
  glm::vec2 _relativeVelocity{0.0f};
  std::array<ContactPoint2D, 2> _contacts{};
  int _contactCount = 0;
};

// Implemented by components that want contact callbacks. They reach every enabled component
// of the collider's object that implements this, and of its body's object when that is
// another one. Triggers: the argument is the other collider.
class ICollisionHandler2D {
 public:
  virtual ~ICollisionHandler2D() = default;
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  // Enter when the overlap starts; Stay once every later physics step while it lasts; Exit.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace engine
