// Sits on a child piece of a part and hands each hit on the piece's collider to the part's
// IChildCollisionHandler, if the part has one.
#pragma once

#include "engine/physics/Collision2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace mechanova {

class ChildCollisonToParent : public engine::Component, public engine::ICollisionHandler2D {
 public:
  engine::Handle<engine::GameObject> Parent;

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace mechanova
