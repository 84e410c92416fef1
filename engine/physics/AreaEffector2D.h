// Pushes every dynamic body that overlaps this object's colliders (normally triggers) with a
// force, once per physics step, at the body's centre of mass. Several colliders of one
// body inside the area push it once.
// Depends on: Collider2D, PhysicsWorld.
#pragma once

#include "engine/physics/Physics2D.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;

class AreaEffector2D : public Component {
 public:
  // Degrees, counter-clockwise from world +x (or from the object's own turn when
  // useGlobalAngle is off).
  float ForceAngle() const { return _forceAngle; }
  void SetForceAngle(float degrees) { _forceAngle = degrees; }
  // Newtons; negative pushes the opposite way.
  float ForceMagnitude() const { return _forceMagnitude; }
  void SetForceMagnitude(float newtons) { _forceMagnitude = newtons; }
  bool UseGlobalAngle() const { return _useGlobalAngle; }
  void SetUseGlobalAngle(bool global) { _useGlobalAngle = global; }
  // Only bodies on these layers are pushed when useColliderMask is on.
  bool UseColliderMask() const { return _useColliderMask; }
  void SetUseColliderMask(bool on) { _useColliderMask = on; }
  LayerMask ColliderMask() const { return _colliderMask; }
  void SetColliderMask(LayerMask mask) { _colliderMask = mask; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  float _forceAngle = 0.0f;
  float _forceMagnitude = 0.0f;
  bool _useGlobalAngle = true;
  bool _useColliderMask = false;
  LayerMask _colliderMask = Physics2D::kAllLayers;

  PhysicsWorld* _world = nullptr;
};

}  // namespace engine
