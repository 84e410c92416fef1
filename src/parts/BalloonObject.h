// A balloon on a rope: it rises at one and a half times gravity and bursts when a blade
// touches it; the remains fall.
#pragma once

#include "src/parts/RopeConnectableObject.h"

namespace mechanova {

class BalloonObject : public RopeConnectableObject {
 public:
  static constexpr float RiseGravityScale = -1.5f;
  // Seconds from the start of the burst to the balloon being gone.
  static constexpr float BurstSeconds = 0.2f;
  static constexpr const char* BurstState = "balloon";

  bool IsExploded() const { return _isExploded; }

  void Explode();
  void Activate() override;
  void Deactivate() override;

 private:
  void Exploded();

  bool _isExploded = false;
};

}  // namespace mechanova
