// The fan: a belt turns its drive wheel, and while the wheel turns faster than StartVelocity
// the blades spin and the wind area in front of it pushes what is inside, in the direction
// the wheel turns.
#pragma once

#include "src/parts/BeltConnectableObject.h"

namespace engine {
class ParticleSystem;
}

namespace mechanova {

class CoolerObject : public BeltConnectableObject {
 public:
  static constexpr int FanLayer = 10;
  // Newtons on each body in the wind area.
  static constexpr float WindForce = 2.0f;

  engine::Handle<engine::GameObject> Roller;  // the drive wheel
  engine::Handle<engine::GameObject> Cooler;  // the blades, with an animator
  engine::Handle<engine::ParticleSystem> WindParticlesForward;
  engine::Handle<engine::ParticleSystem> WindParticlesBackward;
  // Wheel speed that switches the wind, degrees per second.
  int StartVelocity = 50;

  bool IsBlowing() const { return _isCoolerRuned; }
  bool IsInverseWind() const { return _inverseWind; }

  engine::Rigidbody2D* ObjectRigibody() override;
  void Activate() override;
  void Deactivate() override;
  void SetSpriteColor(engine::Color color) override;

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  void StartWind(bool inverse);
  void StopWind();

  bool _isCoolerRuned = false;
  bool _inverseWind = false;
};

}  // namespace mechanova
