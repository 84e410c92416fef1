// A free wheel on a fixed axle that a belt can run round.
#pragma once

#include "src/parts/BeltConnectableObject.h"

namespace mechanova {

class RollerObject : public BeltConnectableObject {
 public:
  // The wheel: sprite, collider, body.
  engine::Handle<engine::GameObject> Roller;

  engine::Rigidbody2D* ObjectRigibody() override;
  void Activate() override;
  void Deactivate() override;
  void SetSpriteColor(engine::Color color) override;
};

}  // namespace mechanova
