#include "src/parts/TubeObject.h"

#include "engine/physics/Collider2D.h"

namespace mechanova {

void TubeObject::Activate() {
  if (engine::Collider2D* shape = FirstCollider()) shape->SetEnabled(false);
  if (engine::Collider2D* wall = edge1.Get()) wall->SetEnabled(true);
  if (engine::Collider2D* wall = edge2.Get()) wall->SetEnabled(true);
  BaseObject::Activate();
}

// The walls stay on: with the building shape back, they sit inside it and change nothing
// while the machine stands still.
void TubeObject::Deactivate() {
  if (engine::Collider2D* shape = FirstCollider()) shape->SetEnabled(true);
  BaseObject::Deactivate();
}

}  // namespace mechanova
