/*
 * Turns a sprite's local box into four world corners and submits them as a textured quad. Draw
 * culls by the box from GetBounds, takes tint and blend from the material if there is one, and
 * calls WorldCorners for both picture and outline ring. With no sprite nothing is drawn.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderContext.h"
#include "engine/scene/Transform.h"

namespace engine {

void SpriteRenderer::WorldCorners(glm::vec2 corners[4], float padding) const {
  Bounds local = _sprite ? _sprite->GetBounds() : Bounds();
  glm::vec3 lo = local.Min() - glm::vec3(padding), hi = local.Max() + glm::vec3(padding);
  glm::mat4 m = GetTransform().LocalToWorldMatrix();
  const glm::vec2 c[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  for (int i = 0; i < 4; ++i) corners[i] = glm::vec2(m * glm::vec4(c[i], 0.0f, 1.0f));
}

Bounds SpriteRenderer::GetBounds() const {
  glm::vec3 position = GetTransform().Position();
  if (!_sprite) return Bounds(position, glm::vec3(0.0f));
  glm::vec2 corners[4];
  WorldCorners(corners);
  // Growing from the first corner keeps the world origin out of the box; a unit square turned 45
  // degrees gives about 1.41 by 1.41.
  Bounds box(glm::vec3(corners[0], position.z), glm::vec3(0.0f));
  for (int i = 1; i < 4; ++i) box.Encapsulate(glm::vec3(corners[i], position.z));
  return box;
}

void SpriteRenderer::Draw(RenderContext& context) {
  if (!_sprite || !_sprite->GetTexture()) return;
  if (!context.IsVisible(GetBounds())) return;
  const Material* mat = DrawMaterial();
  Color tint = mat ? color * mat->color : color;
  BlendMode blend = mat ? mat->blend : BlendMode::Alpha;
  // Mirroring swaps texture coordinates, not corners: flipX alone gives {1, 0, 0, 1}.
  glm::vec4 uv{flipX ? 1.0f : 0.0f, flipY ? 1.0f : 0.0f, flipX ? 0.0f : 1.0f, flipY ? 0.0f : 1.0f};
  // The ring is drawn first so the picture covers it, and its alpha is scaled by the tint's so
  // both fade together.
  if (mat && mat->shader == Shader::SpriteOutline && mat->outlineWidth > 0.0f) {
    const auto& ring = _sprite->OutlineTexture(mat->outlineWidth);
    glm::vec2 corners[4];
    WorldCorners(corners, _sprite->OutlinePadding(mat->outlineWidth));
    Color ringColor = mat->outlineColor;
    ringColor.a *= tint.a;
    context.DrawQuad(ring.get(), corners, uv, ringColor, blend);
  }
  glm::vec2 corners[4];
  WorldCorners(corners);
  context.DrawQuad(_sprite->GetTexture().get(), corners, uv, tint, blend);
}

}  // namespace engine
