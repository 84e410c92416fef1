#include "src/parts/Shadow.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace mechanova {

void Shadow::Start() {
  auto* shadow = engine::GameObject::Create(ObjectName, &gameObject().GetScene());
  shadow->SetLayer(gameObject().layer());
  shadow->transform().SetParent(&transform(), false);
  _shadow = shadow;
  _parentSprite = GetComponent<engine::SpriteRenderer>();
  auto* sprite = shadow->AddComponent<engine::SpriteRenderer>();
  if (engine::SpriteRenderer* parent = _parentSprite.Get()) sprite->SetSprite(parent->sprite());
  sprite->color = _shadowColor;
  _shadowSprite = sprite;
  Place();
  if (!isActiveAndEnabled()) shadow->SetActive(false);
}

void Shadow::FixedUpdate() {
  engine::SpriteRenderer* sprite = _shadowSprite.Get();
  engine::SpriteRenderer* parent = _parentSprite.Get();
  if (!sprite) return;
  // Follows the sprite's animations.
  if (parent && sprite->sprite() && parent->sprite() &&
      sprite->sprite()->name() != parent->sprite()->name()) {
    sprite->SetSprite(parent->sprite());
  }
  Place();
}

void Shadow::Place() {
  engine::GameObject* shadow = _shadow.Get();
  if (!shadow) return;
  engine::Transform& t = shadow->transform();
  t.SetPosition(transform().Position() + _shadowVector);
  t.SetRotation(transform().Rotation());
  t.SetLocalScale(_shadowScale);
}

void Shadow::OnEnable() {
  if (engine::GameObject* shadow = _shadow.Get()) shadow->SetActive(true);
}

void Shadow::OnDisable() {
  if (engine::GameObject* shadow = _shadow.Get()) shadow->SetActive(false);
}

}  // namespace mechanova
