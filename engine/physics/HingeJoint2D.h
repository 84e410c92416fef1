// A hinge pinning this object's body to another body (or to a fixed point in the world) so
// that they can only turn about the pin. Needs a Rigidbody2D on the same object. Anchors are
// in each object's local frame, so scale and mirroring reach them. An object may carry
// several; "the first hinge joint" is the first in component order (GetComponent).
// The Box2D joint exists while this component, both bodies and their objects are active;
// a connected body that was set and has been destroyed leaves the joint inactive until
// another is set.
// Depends on: Rigidbody2D, PhysicsWorld.
#pragma once

#include <limits>

#include <glm/glm.hpp>

#include "engine/physics/PhysicsPointer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

struct JointMotor2D {
  // Degrees per second this body turns relative to the connected one, counter-clockwise.
  float motorSpeed = 0.0f;
  // Newton-metres the motor may use to hold that speed.
  float maxMotorTorque = 10000.0f;
};

// Degrees, this body's turn relative to the connected one since the joint was made.
struct JointAngleLimits2D {
  float min = 0.0f;
  float max = 359.0f;
};

class HingeJoint2D : public Component {
 public:
  ~HingeJoint2D() override;

  // Null: pinned to the world at connectedAnchor (then a world point).
  Rigidbody2D* ConnectedBody() const { return _connectedBody.Get(); }
  void SetConnectedBody(Rigidbody2D* body);

  // The pin in this object's local frame.
  glm::vec2 Anchor() const { return _anchor; }
  void SetAnchor(glm::vec2 anchor);
  // The pin in the connected object's local frame (world coordinates without one).
  glm::vec2 ConnectedAnchor() const { return _connectedAnchor; }
  // Setting it switches autoConfigureConnectedAnchor off.
  void SetConnectedAnchor(glm::vec2 anchor);
  // On (default): connectedAnchor is taken, when the joint is made, from where anchor lies.
  bool AutoConfigureConnectedAnchor() const { return _autoConfigure; }
  void SetAutoConfigureConnectedAnchor(bool on);

  bool UseMotor() const { return _useMotor; }
  void SetUseMotor(bool on);
  JointMotor2D Motor() const { return _motor; }
  void SetMotor(JointMotor2D motor);

  bool UseLimits() const { return _useLimits; }
  void SetUseLimits(bool on);
  JointAngleLimits2D Limits() const { return _limits; }
  void SetLimits(JointAngleLimits2D limits);

  // Whether the two bodies still collide with each other (default false).
  bool EnableCollision() const { return _enableCollision; }
  void SetEnableCollision(bool on);

  // The joint is destroyed (as with Destroy) when its reaction exceeds these after a step.
  float BreakForce() const { return _breakForce; }
  void SetBreakForce(float newtons) { _breakForce = newtons; }
  float BreakTorque() const { return _breakTorque; }
  void SetBreakTorque(float newtonMetres) { _breakTorque = newtonMetres; }

  // Degrees and degrees per second of this body relative to the connected one.
  float JointAngle() const;
  float JointSpeed() const;
  // Force and torque the joint applied in the last physics step, on this body.
  glm::vec2 ReactionForce() const;
  float ReactionTorque() const;
  // Whether the Box2D joint exists now.
  bool IsLive() const { return _joint != nullptr; }
  Rigidbody2D* AttachedRigidbody() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void Remake();

  Handle<Rigidbody2D> _connectedBody;
  glm::vec2 _anchor{0.0f};
  glm::vec2 _connectedAnchor{0.0f};
  bool _autoConfigure = true;
  bool _useMotor = false;
  JointMotor2D _motor;
  bool _useLimits = false;
  JointAngleLimits2D _limits;
  bool _enableCollision = false;
  float _breakForce = std::numeric_limits<float>::infinity();
  float _breakTorque = std::numeric_limits<float>::infinity();

  // Kept by the world.
  PhysicsWorld* _world = nullptr;
  size_t _worldSlot = 0;
  PhysicsJointPointer _joint;
  Handle<Rigidbody2D> _madeWith;  // the connected body the live joint was made with
  float _lastStep = 0.02f;        // Box2D step the reaction was measured over
};

}  // namespace engine
