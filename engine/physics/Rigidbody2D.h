// A body in the 2D world: the colliders on its object and below it (down to the next body)
// move with it. Static bodies never move by themselves, kinematic ones move by their
// velocity, dynamic ones by forces and contacts. Static and kinematic bodies follow their
// transform when it is moved; a dynamic body writes its placement back to its transform
// after every physics step (and is moved by its transform when someone moves that).
// Changing the body type keeps the placement. Values set while the object is inactive apply
// when it becomes active.
// Depends on: the scene core, PhysicsWorld.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/PhysicsPointer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D {
  Force,    // newtons, applied over the physics step
  Impulse,  // newton-seconds, applied at once
};

class Rigidbody2D : public Component {
 public:
  ~Rigidbody2D() override;

  RigidbodyType2D BodyType() const { return _type; }
  void SetBodyType(RigidbodyType2D type);
  bool IsKinematic() const { return _type == RigidbodyType2D::Kinematic; }

  // Off: the body and its colliders leave the simulation (no contacts, no queries) but keep
  // their placement and velocity.
  bool Simulated() const { return _simulated; }
  void SetSimulated(bool simulated);

  // Multiplies the world's gravity for this body; negative floats it. Default 1.
  float GravityScale() const { return _gravityScale; }
  void SetGravityScale(float scale);

  // Mass in kilograms (default 1), unless useAutoMass takes it from the colliders' density
  // and area. Rotational inertia follows the colliders' shape either way.
  float Mass() const;
  void SetMass(float mass);
  bool UseAutoMass() const { return _useAutoMass; }
  void SetUseAutoMass(bool autoMass);
  // Rotational inertia about the centre of mass, kg * units^2.
  float Inertia() const;
  // Centre of mass in world coordinates.
  glm::vec2 WorldCenterOfMass() const;

  // Per second; 0 (default) keeps speed. Box2D's damping: v *= 1 / (1 + dt * damping).
  float LinearDamping() const { return _linearDamping; }
  void SetLinearDamping(float damping);
  float AngularDamping() const { return _angularDamping; }
  void SetAngularDamping(float damping);
  bool FreezeRotation() const { return _freezeRotation; }
  void SetFreezeRotation(bool freeze);
  // Continuous collision against other moving bodies too (fast, small things).
  bool IsBullet() const { return _bullet; }
  void SetBullet(bool bullet);

  // World units per second.
  glm::vec2 Velocity() const;
  void SetVelocity(glm::vec2 velocity);
  // Degrees per second, counter-clockwise positive.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // Velocity of the body's material at a world point.
  glm::vec2 GetPointVelocity(glm::vec2 worldPoint) const;

  // The simulated placement: world position and angle in degrees (counter-clockwise).
  glm::vec2 Position() const;
  float Rotation() const;

  // Forces last for the current physics step; impulses act at once.
  void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint,
                          ForceMode2D mode = ForceMode2D::Force);
  // Newton-metres (or their impulse), counter-clockwise positive.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  bool IsAwake() const;
  void WakeUp();
  void Sleep();

  // Number of colliders that move with this body.
  int AttachedColliderCount() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void ApplyMass();

  RigidbodyType2D _type = RigidbodyType2D::Dynamic;
  bool _simulated = true;
  float _gravityScale = 1.0f;
  float _mass = 1.0f;
  bool _useAutoMass = false;
  float _linearDamping = 0.0f;
  float _angularDamping = 0.05f;
  bool _freezeRotation = false;
  bool _bullet = false;
  glm::vec2 _velocity{0.0f};      // kept while there is no Box2D body
  float _angularVelocity = 0.0f;  // degrees per second, likewise

  // Kept by the world.
  PhysicsWorld* _world = nullptr;
  size_t _worldSlot = 0;
  PhysicsBodyPointer _body;
  std::vector<Handle<Collider2D>> _attached;  // colliders that move with this body
  glm::mat2 _shapeFrame{1.0f};  // the transform's rotation-free 2x2 part the shapes were built for
  int _depth = 0;               // depth in the hierarchy (parents write back first)
  float _angleBeforeStep = 0.0f;     // radians, where SyncBody found it
  bool _badPlacement = false;        // the transform had no finite placement (logged once)
  glm::vec2 _writtenPosition{0.0f};  // the placement last written to (or read from) the transform
  float _writtenAngle = 0.0f;
};

}  // namespace engine
