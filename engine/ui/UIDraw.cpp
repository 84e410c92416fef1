/*
 * Turns a sprite and a local rectangle into textured quads for the render context. Without a
 * usable border or art size the picture goes out as one stretched quad; otherwise four x cuts and
 * four y cuts divide the rectangle into up to nine pieces, each paired with its own part of the
 * texture. The cuts are worked out in local units, shrunk and snapped where needed, before the
 * pieces are drawn. A sprite without a texture draws nothing.
 */
#include "engine/ui/UIDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"

namespace engine {

void DrawSpriteRect(RenderContext& context, const Transform& transform, const Sprite& sprite,
                    const glm::vec4& r, const glm::vec4& border, Color tint, bool flipX) {
  Texture* texture = sprite.GetTexture().get();
  if (!texture) return;
  auto corners = [&](float x0, float y0, float x1, float y1, glm::vec2 out[4]) {
    out[0] = glm::vec2(transform.TransformPoint({x0, y0, 0}));
    out[1] = glm::vec2(transform.TransformPoint({x1, y0, 0}));
    out[2] = glm::vec2(transform.TransformPoint({x1, y1, 0}));
    out[3] = glm::vec2(transform.TransformPoint({x0, y1, 0}));
  };
  glm::vec2 quad[4];
  bool sliced = border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0;
  glm::vec2 artSize = sprite.Size() * Sprite::kSvgUnitsPerWorldUnit;
  if (!sliced || artSize.x <= 0 || artSize.y <= 0) {
    corners(r.x, r.y, r.z, r.w, quad);
    glm::vec4 uv = flipX ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 0, 1, 1);
    context.DrawQuad(texture, quad, uv, tint);
    return;
  }
  // A border wider than the rectangle shrinks evenly so the pieces never overlap.
  float w = r.z - r.x, h = r.w - r.y;
  // With r.x = 0, w = 30 and side borders of 20 and 40, sx is 0.5 and the cuts fall at 0, 10, 10
  // and 30, which leaves no middle column. The max avoids dividing by zero when only the other
  // axis has a border.
  float sx = std::min(1.0f, w / std::max(1e-6f, border.x + border.z));
  float sy = std::min(1.0f, h / std::max(1e-6f, border.y + border.w));
  float xs[4] = {r.x, r.x + border.x * sx, r.z - border.z * sx, r.z};
  float ys[4] = {r.y, r.y + border.y * sy, r.w - border.w * sy, r.w};
  // Pieces meet on whole pixels: drawn as rectangles, fractional seams would leave a gap.
  auto pixel = [&](float x, float y) {
    return context.WorldToPixel(glm::vec2(transform.TransformPoint({x, y, 0})));
  };
  glm::vec2 p0 = pixel(0, 0), px = pixel(1, 0) - p0, py = pixel(0, 1) - p0;
  // Only an unrotated rectangle has cuts that run along pixel rows and columns, so a turned one is
  // not snapped.
  bool upright = std::abs(px.y) < 1e-4f && std::abs(py.x) < 1e-4f;
  if (upright && std::abs(px.x) > 1e-6f && std::abs(py.y) > 1e-6f) {
    // The rounding error is in pixels; dividing by px.x, the pixels per local unit, brings it back
    // to local units. At 2 pixels a unit, a cut at pixel 20.6 moves by 0.2 units to reach 21.
    for (float& x : xs) x += (std::round(pixel(x, 0).x) - pixel(x, 0).x) / px.x;
    for (float& y : ys) y += (std::round(pixel(0, y).y) - pixel(0, y).y) / py.y;
  }
  // Texture coordinates: u from the left, v from the top.
  const float us[4] = {0.0f, border.x / artSize.x, 1.0f - border.z / artSize.x, 1.0f};
  // Falls from 1 to 0 because ys climbs from the bottom while v counts down from the top.
  const float vs[4] = {1.0f, 1.0f - border.y / artSize.y, border.w / artSize.y, 0.0f};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      corners(xs[i], ys[j], xs[i + 1], ys[j + 1], quad);
      float u0 = us[i], u1 = us[i + 1];
      if (flipX) u0 = 1.0f - us[i], u1 = 1.0f - us[i + 1];
      context.DrawQuad(texture, quad, {u0, vs[j + 1], u1, vs[j]}, tint);
    }
  }
}

}  // namespace engine
