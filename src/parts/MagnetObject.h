// The magnet: during the run its field area switches on (the pull itself is the area
// effector the template sets up on it), with its particles and its hum.
#pragma once

#include "src/parts/BaseObject.h"

namespace engine {
class BoxCollider2D;
class PolygonCollider2D;
}  // namespace engine

namespace mechanova {

class MagnetObject : public BaseObject {
 public:
  // Set in the template: the field's particle effect.
  engine::Handle<engine::GameObject> MagneticParticles;

  void Activate() override;
  void Deactivate() override;

  // The field area and the magnet's own shape, on the part's object.
  engine::BoxCollider2D* FieldArea() const;
  engine::PolygonCollider2D* MagnetShape() const;

 protected:
  void Start() override;
};

}  // namespace mechanova
