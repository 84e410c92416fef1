// The ball: knocks louder the harder it hits.
#pragma once

#include "src/parts/BaseObject.h"

namespace mechanova {

class BallObject : public BaseObject {
 public:
  // Impact speed (world units per second) that gives full volume.
  float VolumeKoef = 6.0f;

 protected:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace mechanova
