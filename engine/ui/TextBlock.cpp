#include "engine/ui/TextBlock.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderContext.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

TextRenderStyle RenderStyle(const TextBlockStyle& style, int pixelSize, int wrapPixels) {
  TextRenderStyle r;
  r.font = style.font;
  r.pixelSize = std::max(1, pixelSize);
  r.wrapWidth = style.wrap ? std::max(1, wrapPixels) : 0;
  r.align = style.align;
  return r;
}

}  // namespace

glm::vec2 MeasureTextBlock(const TextBlockStyle& style, const std::string& text, float wrapWidth) {
  // Measured at one pixel per local unit, the size a 1080-high screen shows UI units at.
  int size = static_cast<int>(std::lround(style.fontSize));
  glm::ivec2 px =
      TextCache::Measure(RenderStyle(style, size, static_cast<int>(std::lround(wrapWidth))), text);
  return glm::vec2(px);
}

void DrawTextBlock(RenderContext& context, const Transform& transform, const glm::vec4& localRect,
                   const TextBlockStyle& style, const std::string& text, Color color) {
  if (text.empty() || color.a <= 0.0f) return;
  // Screen pixels per local unit: the camera's scale times the object's.
  float scale = std::abs(transform.LossyScale().y);
  float pixelsPerLocal = context.PixelsPerUnit() * (scale > 1e-6f ? scale : 1e-6f);
  float rectW = localRect.z - localRect.x, rectH = localRect.w - localRect.y;
  int wrapPixels = static_cast<int>(std::floor(rectW * pixelsPerLocal));

  int pixelSize = static_cast<int>(std::lround(style.fontSize * pixelsPerLocal));
  if (pixelSize < 1) return;
  TextRenderStyle rs = RenderStyle(style, pixelSize, wrapPixels);
  auto texture = TextCache::Render(rs, text);
  if (!texture) return;
  if (style.shrinkToFit && rectW > 0 && rectH > 0) {
    // A few passes: wrapping changes the height as the size changes.
    for (int pass = 0; pass < 4; ++pass) {
      float fitW = rectW * pixelsPerLocal / texture->Width();
      float fitH = rectH * pixelsPerLocal / texture->Height();
      float fit = std::min(fitW, fitH);
      if (fit >= 1.0f || rs.pixelSize <= 4) break;
      rs.pixelSize = std::max(4, static_cast<int>(std::floor(rs.pixelSize * fit)));
      texture = TextCache::Render(rs, text);
      if (!texture) return;
    }
  }

  glm::vec2 size = glm::vec2(texture->Width(), texture->Height()) / pixelsPerLocal;
  float left = glm::mix(localRect.x, localRect.z - size.x, style.anchor.x);
  float bottom = glm::mix(localRect.y, localRect.w - size.y, style.anchor.y);

  // Snap the picture to whole screen pixels so the glyphs are not resampled.
  glm::vec3 topLeft = transform.TransformPoint({left, bottom + size.y, 0});
  glm::vec2 pixel = context.WorldToPixel(glm::vec2(topLeft));
  glm::vec2 snapPixels = glm::round(pixel) - pixel;
  glm::vec2 snap = glm::vec2(snapPixels.x, -snapPixels.y) / pixelsPerLocal;
  left += snap.x;
  bottom += snap.y;

  auto quad = [&](float x, float y, float w, float h, glm::vec2 corners[4]) {
    corners[0] = glm::vec2(transform.TransformPoint({x, y, 0}));
    corners[1] = glm::vec2(transform.TransformPoint({x + w, y, 0}));
    corners[2] = glm::vec2(transform.TransformPoint({x + w, y + h, 0}));
    corners[3] = glm::vec2(transform.TransformPoint({x, y + h, 0}));
  };
  const glm::vec4 uv{0, 0, 1, 1};
  glm::vec2 corners[4];
  Color effect = style.effectColor;
  effect.a *= color.a;
  if (style.effect == TextEffect::Outline && effect.a > 0.0f) {
    int ring = std::max(1, static_cast<int>(std::lround(style.effectDistance.x * pixelsPerLocal)));
    TextRenderStyle outlineStyle = rs;
    outlineStyle.outline = ring;
    // Outlined glyphs are a ring wider on each side: wrapped at the fill's width, a line that
    // just fits would break in the outline and not in the fill.
    if (outlineStyle.wrapWidth > 0) outlineStyle.wrapWidth += 2 * ring;
    if (auto outline = TextCache::Render(outlineStyle, text)) {
      float pad = ring / pixelsPerLocal;
      quad(left - pad, bottom - pad, outline->Width() / pixelsPerLocal,
           outline->Height() / pixelsPerLocal, corners);
      context.DrawQuad(outline.get(), corners, uv, effect);
    }
  } else if (style.effect == TextEffect::Shadow && effect.a > 0.0f) {
    glm::vec2 d = glm::round(style.effectDistance * pixelsPerLocal) / pixelsPerLocal;
    quad(left + d.x, bottom - d.y, size.x, size.y, corners);
    context.DrawQuad(texture.get(), corners, uv, effect);
  }
  quad(left, bottom, size.x, size.y, corners);
  context.DrawQuad(texture.get(), corners, uv, color);
}

}  // namespace engine
