// Opts an object into the engine's own overlap test. Box2D makes no contact between two
// bodies of which neither is dynamic, so a static part dragged over another part would
// report nothing; with this component its colliders (on the object and below it) are tested
// every physics step against every collider they may collide with (layers and ignores
// apply), and such overlaps reach both sides through the trigger callbacks: Enter, Stay in
// later steps, Exit. Pairs Box2D does report (one body dynamic) are left to Box2D.
// Cost: one broadphase query and a few shape tests per collider per step.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;

class OverlapWatcher2D : public Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* _world = nullptr;
};

}  // namespace engine
