// The tube: one building shape while the player places it, its two walls during the run.
#pragma once

#include "src/parts/BaseObject.h"

namespace mechanova {

class TubeObject : public BaseObject {
 public:
  // The walls, set in the template.
  engine::Handle<engine::Collider2D> edge1;
  engine::Handle<engine::Collider2D> edge2;

  void Activate() override;
  void Deactivate() override;
};

}  // namespace mechanova
