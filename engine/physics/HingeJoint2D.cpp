/*
 * Stores the hinge's settings and applies them to the Box2D revolute joint, which PhysicsWorld
 * makes and removes. Body, anchor and collision changes go through Remake, because Box2D fixes
 * those when a joint is created. Motor and limit changes are written straight to a live joint.
 * Without one, setters keep the value and readings return zero.
 */
#include "engine/physics/HingeJoint2D.h"

#include "engine/physics/Box2DBridge.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

using namespace box2d_bridge;

namespace {
b2RevoluteJoint* Revolute(b2Joint* joint) {
  return static_cast<b2RevoluteJoint*>(joint);
}
}  // namespace

HingeJoint2D::~HingeJoint2D() {
  if (_world) _world->RemoveJoint(*this);
}

void HingeJoint2D::OnEnable() {
  GetGameObject().GetScene().GetSystem<PhysicsWorld>().AddJoint(*this);
}

void HingeJoint2D::OnDisable() {
  if (_world) _world->RemoveJoint(*this);
}

void HingeJoint2D::Remake() {
  if (_world) _world->RemakeJoint(*this);
}

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
  _connectedBody = body;
  Remake();
}

void HingeJoint2D::SetAnchor(glm::vec2 anchor) {
  _anchor = anchor;
  Remake();
}

void HingeJoint2D::SetConnectedAnchor(glm::vec2 anchor) {
  _connectedAnchor = anchor;
  // Switched off before Remake, so that the new joint takes the given anchor instead of deriving
  // one.
  _autoConfigure = false;
  Remake();
}

void HingeJoint2D::SetAutoConfigureConnectedAnchor(bool on) {
  if (_autoConfigure == on) return;
  _autoConfigure = on;
  Remake();
}

void HingeJoint2D::SetUseMotor(bool on) {
  _useMotor = on;
  if (_joint) Revolute(_joint)->EnableMotor(on);
}

void HingeJoint2D::SetMotor(JointMotor2D motor) {
  _motor = motor;
  if (_joint) {
    // Box2D works in radians: 180 degrees per second becomes about 3.14.
    Revolute(_joint)->SetMotorSpeed(glm::radians(motor.motorSpeed));
    Revolute(_joint)->SetMaxMotorTorque(std::max(0.0f, motor.maxMotorTorque));
    // Sleeping bodies are not simulated, so both are woken to respond to the new motor values.
    _joint->GetBodyA()->SetAwake(true);
    _joint->GetBodyB()->SetAwake(true);
  }
}

void HingeJoint2D::SetUseLimits(bool on) {
  _useLimits = on;
  if (_joint) Revolute(_joint)->EnableLimit(on);
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
  _limits = limits;
  if (_joint) {
    // Box2D requires lower <= upper, so limits of 90 and -45 are passed as -45 to 90; _limits
    // keeps them as given.
    Revolute(_joint)->SetLimits(glm::radians(std::min(limits.min, limits.max)),
                                glm::radians(std::max(limits.min, limits.max)));
  }
}

void HingeJoint2D::SetEnableCollision(bool on) {
  if (_enableCollision == on) return;
  _enableCollision = on;
  Remake();
}

float HingeJoint2D::JointAngle() const {
  return _joint ? glm::degrees(Revolute(_joint)->GetJointAngle()) : 0.0f;
}

float HingeJoint2D::JointSpeed() const {
  return _joint ? glm::degrees(Revolute(_joint)->GetJointSpeed()) : 0.0f;
}

glm::vec2 HingeJoint2D::ReactionForce() const {
  // Box2D turns the step's impulse into a force by the inverse step: 2 over 0.02 s gives 100. The
  // check avoids dividing by zero.
  return _joint && _lastStep > 0.0f ? ToGlm(_joint->GetReactionForce(1.0f / _lastStep))
                                    : glm::vec2(0.0f);
}

float HingeJoint2D::ReactionTorque() const {
  return _joint && _lastStep > 0.0f ? _joint->GetReactionTorque(1.0f / _lastStep) : 0.0f;
}

Rigidbody2D* HingeJoint2D::AttachedRigidbody() const {
  return GetComponent<Rigidbody2D>();
}

}  // namespace engine
