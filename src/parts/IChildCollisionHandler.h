// What a part implements to hear of hits on its child pieces (boards, blades, pans), as
// ChildCollisonToParent forwards them.
#pragma once

namespace engine {
class Collision2D;
class GameObject;
}  // namespace engine

namespace mechanova {

class IChildCollisionHandler {
 public:
  virtual ~IChildCollisionHandler() = default;
  // `child`: the piece that was hit; `collisionInfo` names the other collider.
  virtual void OnChildObjectCollisionEnter2D(const engine::Collision2D& collisionInfo,
                                             engine::GameObject& child) = 0;
};

}  // namespace mechanova
