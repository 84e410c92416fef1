// A soft drop shadow for a sprite: a child object "SHADOW" showing the same picture, tinted,
// offset down and to the right, placed again every physics step so it follows the sprite's
// moves and animations. Switching the component off hides the shadow.
#pragma once

#include <glm/vec3.hpp>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace mechanova {

class Shadow : public engine::Component {
 public:
  static constexpr const char* ObjectName = "SHADOW";

  // Set in the part template before the part starts.
  engine::Color _shadowColor = engine::Color::FromBytes(0, 0, 0, 50);
  glm::vec3 _shadowVector{0.1f, -0.1f, 0.0f};  // world units
  glm::vec3 _shadowScale{1.0f, 1.0f, 1.0f};

  engine::GameObject* ShadowObject() const { return _shadow.Get(); }
  engine::SpriteRenderer* ShadowSprite() const { return _shadowSprite.Get(); }

 protected:
  void Start() override;
  void FixedUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Place();

  engine::Handle<engine::GameObject> _shadow;
  engine::Handle<engine::SpriteRenderer> _shadowSprite;
  engine::Handle<engine::SpriteRenderer> _parentSprite;
};

}  // namespace mechanova
