/*
 * Keeps a tinted copy of the sprite on a child object in step with its owner. Start creates the
 * child, FixedUpdate refreshes its picture and place, and enabling or disabling the component
 * shows or hides it. Until Start has run the handles are empty and the other methods do nothing.
 */
#include "src/parts/Shadow.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace mechanova {

void Shadow::Start() {
  auto* shadow = engine::GameObject::Create(ObjectName, &GetGameObject().GetScene());
  shadow->SetLayer(GetGameObject().Layer());
  shadow->GetTransform().SetParent(&GetTransform(), false);
  _shadow = shadow;
  _parentSprite = GetComponent<engine::SpriteRenderer>();
  auto* sprite = shadow->AddComponent<engine::SpriteRenderer>();
  if (engine::SpriteRenderer* parent = _parentSprite.Get()) sprite->SetSprite(parent->GetSprite());
  sprite->color = _shadowColor;
  _shadowSprite = sprite;
  Place();
  // An OnDisable that came before Start found no shadow to hide, so the state is checked again
  // here.
  if (!IsActiveAndEnabled()) shadow->SetActive(false);
}

void Shadow::FixedUpdate() {
  engine::SpriteRenderer* sprite = _shadowSprite.Get();
  engine::SpriteRenderer* parent = _parentSprite.Get();
  if (!sprite) return;
  // Follows the sprite's animations.
  if (parent && sprite->GetSprite() && parent->GetSprite() &&
      sprite->GetSprite()->Name() != parent->GetSprite()->Name()) {
    sprite->SetSprite(parent->GetSprite());
  }
  Place();
}

void Shadow::Place() {
  engine::GameObject* shadow = _shadow.Get();
  if (!shadow) return;
  engine::Transform& t = shadow->GetTransform();
  // The offset is added in world space, so the shadow falls to the same side however the sprite is
  // turned; a local offset would swing round with it.
  t.SetPosition(GetTransform().Position() + _shadowVector);
  t.SetRotation(GetTransform().Rotation());
  t.SetLocalScale(_shadowScale);
}

void Shadow::OnEnable() {
  if (engine::GameObject* shadow = _shadow.Get()) shadow->SetActive(true);
}

void Shadow::OnDisable() {
  if (engine::GameObject* shadow = _shadow.Get()) shadow->SetActive(false);
}

}  // namespace mechanova
