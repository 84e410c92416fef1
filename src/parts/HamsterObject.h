// The hamster wheel, the belt's motor: the hamster starts running once something touches
// the part in a run and turns its wheel by a hinge motor; a flipped part runs the other way.
#pragma once

#include "src/parts/BeltConnectableObject.h"

namespace engine {
class HingeJoint2D;
}

namespace mechanova {

class HamsterObject : public BeltConnectableObject {
 public:
  // What never starts the hamster: belt links (its own belt rubs it all the time).
  static constexpr int IgnoredLayer = 8;

  // The running figure (sprite, animator) and the wheel (sprite, collider, body, hinge
  // joint with a motor whose speed and torque the template gives).
  engine::Handle<engine::GameObject> Humster;
  engine::Handle<engine::GameObject> HumsterWheel;

  engine::Rigidbody2D* ObjectRigibody() override;
  void Activate() override;
  void Deactivate() override;
  void Turn() override;
  void SetSpriteColor(engine::Color color) override;

  engine::HingeJoint2D* WheelMotor() const;
  bool IsRunning() const;

 protected:
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  // The motor's speed turned round and the motor stopped: the running direction follows.
  void ReverseMotor();
};

}  // namespace mechanova
