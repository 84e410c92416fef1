// The scissors: a part striking the handle in a run closes the blades over 23 frames; closed
// (from the first frame of closing) a blade cuts any rope or belt link it touches, and open
// or closed it bursts a balloon.
// In a run the blades (layer 11) pass through the scissors' frame (12) and, until they have
// nearly closed, through rope links (13).
#pragma once

#include "engine/physics/Physics2D.h"
#include "src/parts/BaseObject.h"
#include "src/parts/IChildCollisionHandler.h"

namespace mechanova {

class ScissorsObject : public BaseObject, public IChildCollisionHandler {
 public:
  static constexpr int BladeLayer = 11;
  static constexpr int FrameLayer = 12;
  static constexpr int RopeLinkLayer = 13;
  static constexpr const char* HandleName = "Handle";
  static constexpr const char* BladeName = "Blade";
  // Degrees of the first blade: closed, and where rope links start to meet the blades.
  static constexpr float ClosedAngle = 23.0f;
  static constexpr float CuttingAngle = 20.0f;

  engine::Handle<engine::GameObject> Knife1;
  engine::Handle<engine::GameObject> Knife2;
  // Layers whose parts close the scissors by striking the handle.
  engine::LayerMask ActivateLayer = 0;

  bool IsClosed() const { return _isClosed; }

  void Activate() override;
  void Deactivate() override;
  void SetSpriteColor(engine::Color color) override;
  void OnChildObjectCollisionEnter2D(const engine::Collision2D& collisionInfo,
                                     engine::GameObject& child) override;

  // Puts the blades' layer collisions back as they were before the first run of scissors
  // changed them; nothing when no run did. Done when scissors go (a run's Stop rebuilds
  // the play area, a level load replaces it), so that one level's run never leaks into the
  // next.
  static void RestoreLayerCollisions();

 protected:
  void OnDestroy() override;

 private:
  static engine::Routine Close(engine::Handle<ScissorsObject> self);

  bool _isClosed = false;
};

}  // namespace mechanova
