/*
 * Turns a world point and a layer mask into the game object whose collider lies there, or null
 * when the physics query finds none.
 */
#include "engine/ui/UIWorldPicker.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

const UICamera::WorldPicker& DefaultWorldPicker() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const UICamera::WorldPicker picker = [](const glm::vec2& point,
                                                 uint32_t mask) -> GameObject* {
    Collider2D* collider = Physics2D::OverlapPoint(point, mask);
    return collider ? &collider->GetGameObject() : nullptr;
  };
  return picker;
}

}  // namespace engine
