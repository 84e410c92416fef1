/*
 * Registers the watcher with its scene's PhysicsWorld when enabled and takes it out again when
 * disabled.
 */
#include "engine/physics/OverlapWatcher2D.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

void OverlapWatcher2D::OnEnable() {
  GetGameObject().GetScene().GetSystem<PhysicsWorld>().AddWatcher(*this);
}

void OverlapWatcher2D::OnDisable() {
  if (_world) _world->RemoveWatcher(*this);
}

}  // namespace engine
