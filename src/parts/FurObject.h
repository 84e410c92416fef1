// The bellows: struck on either board during a run, they close over about two seconds and
// blow one gust of wind from the nozzle for the first second, the way the part faces.
#pragma once

#include "src/parts/BaseObject.h"
#include "src/parts/IChildCollisionHandler.h"

namespace engine {
class ParticleSystem;
}

namespace mechanova {

class FurObject : public BaseObject, public IChildCollisionHandler {
 public:
  static constexpr const char* TopEdgeName = "FurTopEdge";
  static constexpr const char* BottomEdgeName = "FurBottomEdge";
  // The boards close until the bottom one has turned this far, a tenth of a degree a frame.
  static constexpr float ClosedAngle = 12.0f;
  static constexpr float ClosingStep = 0.1f;
  static constexpr float GustSeconds = 1.0f;

  engine::Handle<engine::GameObject> TopEdge;
  engine::Handle<engine::GameObject> BottomEdge;
  engine::Handle<engine::GameObject> Fun;  // the nozzle
  engine::Handle<engine::GameObject> Body;
  engine::Handle<engine::ParticleSystem> WindParticles;
  engine::Handle<engine::GameObject> WindEffector;

  bool IsClosed() const { return _isClosed; }

  void Activate() override;
  void Deactivate() override;
  void SetSpriteColor(engine::Color color) override;
  void OnChildObjectCollisionEnter2D(const engine::Collision2D& collisionInfo,
                                     engine::GameObject& child) override;

 private:
  static engine::Routine Close(engine::Handle<FurObject> self);
  void DeactivateWindEffector();

  bool _isClosed = false;
};

}  // namespace mechanova
