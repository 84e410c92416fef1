#include "src/parts/ChildCollisonToParent.h"

#include "engine/physics/Collider2D.h"
#include "src/parts/IChildCollisionHandler.h"

namespace mechanova {

void ChildCollisonToParent::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* parent = Parent.Get();
  if (!parent) return;
  // The part's own collider hits reach its components directly; only this piece's are
  // forwarded, and only the piece's own collider counts.
  if (collision.OtherCollider() &&
      &collision.OtherCollider()->GetGameObject() != &GetGameObject()) {
    return;
  }
  for (const auto& component : parent->Components()) {
    if (auto* handler = dynamic_cast<IChildCollisionHandler*>(component.get())) {
      handler->OnChildObjectCollisionEnter2D(collision, GetGameObject());
      return;
    }
  }
}

}  // namespace mechanova
