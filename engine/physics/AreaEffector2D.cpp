/*
 * Joins the scene's PhysicsWorld on enable and leaves it on disable, provided `_world` is set
 * then.
 */
#include "engine/physics/AreaEffector2D.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

void AreaEffector2D::OnEnable() {
  GetGameObject().GetScene().GetSystem<PhysicsWorld>().AddEffector(*this);
}

void AreaEffector2D::OnDisable() {
  if (_world) _world->RemoveEffector(*this);
}

}  // namespace engine
