// Draws a sprite at its object's transform: the picture is sprite()->size() world units
// at scale 1 around its pivot, turned, scaled and mirrored by the world matrix (a part turned
// 180 degrees about Y shows mirrored). color tints it, alpha included. With a material of
// the SpriteOutline shader a thin light ring is drawn around the picture's shape.
#pragma once

#include <memory>

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::shared_ptr<Sprite> sprite) : _sprite(std::move(sprite)) {}

  const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }

  Color color = Color::White();
  // Mirror the picture in its own x (or y) on top of what the transform does.
  bool flipX = false;
  bool flipY = false;

  void Draw(RenderContext& context) override;
  // The drawn box in world units (zero size at the position with no sprite).
  Bounds GetBounds() const override;

  // World corners of the picture (bottom left, bottom right, top right, top left of the
  // picture, as seen before any mirroring), `padding` world units bigger on each side.
  void WorldCorners(glm::vec2 corners[4], float padding = 0.0f) const;

 private:
  std::shared_ptr<Sprite> _sprite;
};

}  // namespace engine
