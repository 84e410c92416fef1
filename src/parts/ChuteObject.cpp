/*
 * Each change between building and running flips the enabled flag of every collider on the object,
 * so Activate and Deactivate must strictly alternate.
 */
#include "src/parts/ChuteObject.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace mechanova {

void ChuteObject::Activate() {
  BaseObject::Activate();
  SwapColliders();
}

void ChuteObject::Deactivate() {
  BaseObject::Deactivate();
  SwapColliders();
}

void ChuteObject::SwapColliders() {
  for (auto* collider : GetGameObject().GetComponents<engine::Collider2D>()) {
    collider->SetEnabled(!collider->Enabled());
  }
}

}  // namespace mechanova
