/*
 * Holds a body's settings and passes them on to its Box2D body while there is one. OnEnable
 * registers the component with the scene's PhysicsWorld, and OnDisable or the destructor takes it
 * out again. Most setters store the value first, so it survives without a Box2D body, while the
 * velocity and placement getters prefer the live body and fall back to the stored value or the
 * transform. Changes to mass, automatic mass and frozen rotation go through ApplyMass, because
 * Box2D recomputes mass from the fixtures.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

using namespace box2d_bridge;

namespace {

// A body without shapes still needs some resistance to turning: that of a disc this wide.
constexpr float kBareBodyRadius = 0.1f;
// Box2D turns a mass of zero or less into 1 kg, so a set mass is held just above zero instead.
constexpr float kMinMass = 1e-4f;

}  // namespace

Rigidbody2D::~Rigidbody2D() {
  if (_world) _world->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
  GetGameObject().GetScene().GetSystem<PhysicsWorld>().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (_world) _world->RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (_type == type) return;
  _type = type;
  if (_world) _world->ChangeBodyType(*this);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (_simulated == simulated) return;
  _simulated = simulated;
  if (_world) _world->ChangeSimulated(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
  _gravityScale = scale;
  if (_body) _body->SetGravityScale(scale);
  // Box2D does not wake a body when its gravity scale changes; a sleeping one would hang where it
  // is.
  if (_body && _type == RigidbodyType2D::Dynamic) _body->SetAwake(true);
}

float Rigidbody2D::Mass() const {
  // Box2D gives static and kinematic bodies zero mass, so for those the stored setting is
  // returned.
  if (_body && _type == RigidbodyType2D::Dynamic) return _body->GetMass();
  return _mass;
}

void Rigidbody2D::SetMass(float mass) {
  _mass = std::max(kMinMass, mass);
  ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
  _useAutoMass = autoMass;
  ApplyMass();
}

float Rigidbody2D::Inertia() const {
  if (!_body) return 0.0f;
  b2Vec2 c = _body->GetLocalCenter();
  // Box2D reports inertia about the body's origin. Taking off mass times squared centre distance
  // moves it to the centre of mass: 20 with mass 2 and centre (3, 0) gives 20 - 18 = 2.
  return _body->GetInertia() - _body->GetMass() * b2Dot(c, c);
}

glm::vec2 Rigidbody2D::WorldCenterOfMass() const {
  return _body ? ToGlm(_body->GetWorldCenter()) : glm::vec2(GetTransform().Position());
}

void Rigidbody2D::ApplyMass() {
  if (!_body) return;
  // Starts again from the fixtures' densities, so an earlier set mass does not feed into the
  // scaling below. With automatic mass this is already the result.
  _body->ResetMassData();
  if (_type != RigidbodyType2D::Dynamic || _useAutoMass) return;
  float shapeMass = 0.0f;
  for (b2Fixture* f = _body->GetFixtureList(); f; f = f->GetNext()) {
    b2MassData md;
    f->GetMassData(&md);
    shapeMass += md.mass;
  }
  b2MassData md;
  _body->GetMassData(&md);
  float m = std::max(kMinMass, _mass);
  float aboutCenter;
  if (shapeMass > 0.0f) {
    // Keep the shapes' distribution, scaled to the set mass.
    float own = md.I - md.mass * b2Dot(md.center, md.center);
    // Inertia grows in proportion to mass: shapes of mass 4 with inertia 2, set to mass 1, get
    // 0.5.
    aboutCenter = own * (m / md.mass);
  } else {
    md.center.SetZero();
    aboutCenter = 0.5f * m * kBareBodyRadius * kBareBodyRadius;
  }
  md.mass = m;
  // SetMassData expects inertia about the origin, so the centre's share goes back in, now with the
  // new mass.
  md.I = aboutCenter + m * b2Dot(md.center, md.center);
  _body->SetMassData(&md);
}

void Rigidbody2D::SetLinearDamping(float damping) {
  _linearDamping = std::max(0.0f, damping);
  if (_body) _body->SetLinearDamping(_linearDamping);
}

void Rigidbody2D::SetAngularDamping(float damping) {
  _angularDamping = std::max(0.0f, damping);
  if (_body) _body->SetAngularDamping(_angularDamping);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  _freezeRotation = freeze;
  if (_body) {
    _body->SetFixedRotation(freeze);
    // SetFixedRotation resets the mass data from the fixtures, which would lose a set mass.
    ApplyMass();
  }
}

void Rigidbody2D::SetBullet(bool bullet) {
  _bullet = bullet;
  if (_body) _body->SetBullet(bullet);
}

glm::vec2 Rigidbody2D::Velocity() const {
  return _body ? ToGlm(_body->GetLinearVelocity()) : _velocity;
}

void Rigidbody2D::SetVelocity(glm::vec2 velocity) {
  _velocity = velocity;
  // Box2D wakes the body for a non-zero velocity and ignores the call on a static one.
  if (_body) _body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::AngularVelocity() const {
  return _body ? glm::degrees(_body->GetAngularVelocity()) : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  _angularVelocity = degreesPerSecond;
  if (_body) _body->SetAngularVelocity(glm::radians(degreesPerSecond));
}

glm::vec2 Rigidbody2D::GetPointVelocity(glm::vec2 worldPoint) const {
  if (!_body) return _velocity;
  return ToGlm(_body->GetLinearVelocityFromWorldPoint(ToB2(worldPoint)));
}

glm::vec2 Rigidbody2D::Position() const {
  return _body ? ToGlm(_body->GetPosition()) : glm::vec2(GetTransform().Position());
}

float Rigidbody2D::Rotation() const {
  return _body ? glm::degrees(_body->GetAngle()) : GetTransform().Angle2D();
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
  // Without a dynamic body the force is dropped, not kept for later.
  if (!_body || _type != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Force) {
    _body->ApplyForceToCenter(ToB2(force), true);
  } else {
    _body->ApplyLinearImpulseToCenter(ToB2(force), true);
  }
}

void Rigidbody2D::AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint, ForceMode2D mode) {
  if (!_body || _type != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Force) {
    // Off the centre of mass this also turns the body: (0, 10) applied 2 units to the right adds a
    // torque of 20.
    _body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
  } else {
    _body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!_body || _type != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Force) {
    _body->ApplyTorque(torque, true);
  } else {
    _body->ApplyAngularImpulse(torque, true);
  }
}

bool Rigidbody2D::IsAwake() const {
  return _body && _body->IsAwake();
}

void Rigidbody2D::WakeUp() {
  if (_body) _body->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  // Box2D also clears velocity and pending forces when it puts a body to sleep.
  if (_body) _body->SetAwake(false);
}

int Rigidbody2D::AttachedColliderCount() const {
  return static_cast<int>(std::count_if(_attached.begin(), _attached.end(),
                                        [](const Handle<Collider2D>& h) { return h.IsValid(); }));
}

}  // namespace engine
