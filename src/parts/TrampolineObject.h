// The trampoline: its springy top is a live body only while the machine runs; building uses
// one simple shape for the whole part.
#pragma once

#include "src/parts/BaseObject.h"

namespace mechanova {

class TrampolineObject : public BaseObject {
 public:
  // Set in the template: the top's body and the object holding the top's collision shape.
  engine::Handle<engine::Rigidbody2D> _trampPart;
  engine::Handle<engine::GameObject> _tampCollider;

  void Activate() override;
  void Deactivate() override;

 protected:
  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  // The mat is a body in the simulation and has its shape, or neither.
  void SetTopLive(bool live);
  void SetAllColliders(bool enabled);
};

}  // namespace mechanova
