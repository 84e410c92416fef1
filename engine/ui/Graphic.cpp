/*
 * Draws the dialog layer's rectangles and tests points against them. Draw lets a graphic through
 * only for the camera of its own canvas and only when its bounds are visible, then hands over to
 * OnDraw of Image or Text. Both lay out from LocalRect, which the hit test also uses, and colour
 * with FinalColor. Image finds its sprite lazily, on the first GetSprite after the name was set.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/RenderContext.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Color Graphic::FinalColor() const {
  Color c = color * stateTint;
  c.a *= CanvasGroup::AlphaAt(GetGameObject());
  return c;
}

Canvas* Graphic::GetCanvas() const {
  return GetGameObject().GetComponentInParent<Canvas>();
}

glm::vec4 Graphic::LocalRect() const {
  // The pivot is the local origin: width 100 with pivot.x 0.5 runs from -50 to 50, with pivot.x 0
  // from 0 to 100.
  float left = -pivot.x * width, bottom = -pivot.y * height;
  return {left, bottom, left + width, bottom + height};
}

UIQuad Graphic::WorldCorners() const {
  glm::vec4 r = LocalRect();
  const Transform& t = GetTransform();
  return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.z, r.y, 0}),
          t.TransformPoint({r.z, r.w, 0}), t.TransformPoint({r.x, r.w, 0})};
}

bool Graphic::ContainsWorldPoint(const glm::vec3& world) const {
  // Tested in local space, so a rotated or scaled graphic needs no special case. Depth is ignored
  // and the edges count as inside.
  glm::vec3 p = GetTransform().InverseTransformPoint(world);
  glm::vec4 r = LocalRect();
  return p.x >= r.x && p.x <= r.z && p.y >= r.y && p.y <= r.w;
}

void Graphic::Draw(RenderContext& context) {
  // Only the canvas's own camera draws it, even where two canvases share a layer.
  Canvas* owner = GetCanvas();
  if (!owner || owner->GetCamera() != &context.GetCamera()) return;
  if (!context.IsVisible(GetBounds())) return;
  OnDraw(context);
}

void Image::SetSpriteName(std::string name) {
  if (name == _spriteName && _loaded) return;
  _spriteName = std::move(name);
  _sprite.reset();
  _loaded = false;
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  _sprite = std::move(sprite);
  _spriteName = _sprite ? _sprite->Name() : std::string();
  // Set even for a null sprite, so GetSprite does not go looking for a file. Null also empties the
  // name, which makes OnDraw fill a flat colour.
  _loaded = true;
}

const std::shared_ptr<Sprite>& Image::GetSprite() const {
  if (!_loaded) {
    // Set before loading, so a failed load is not repeated every frame. Setting the same name
    // again does not retry it either, and a later change of `atlas` has no effect on a sprite
    // already looked up.
    _loaded = true;
    if (!_spriteName.empty()) {
      std::string path =
          _spriteName.find('/') != std::string::npos ? _spriteName : atlas + "/" + _spriteName;
      _sprite = Sprite::Load(path);
    }
  }
  return _sprite;
}

void Image::OnDraw(RenderContext& context) {
  Color tint = FinalColor();
  if (tint.a <= 0.0f) return;
  const auto& art = GetSprite();
  glm::vec4 r = LocalRect();
  if (art && preserveAspect && art->Size().x > 0 && art->Size().y > 0) {
    float aspect = art->Size().x / art->Size().y;
    float w = r.z - r.x, h = r.w - r.y;
    // Square art in a 200 x 100 rectangle: aspect 1, fitW = min(200, 100) = 100, fitH = 100,
    // centred with 50 free on the left and right.
    float fitW = std::min(w, h * aspect), fitH = fitW / aspect;
    float cx = (r.x + r.z) * 0.5f, cy = (r.y + r.w) * 0.5f;
    r = {cx - fitW * 0.5f, cy - fitH * 0.5f, cx + fitW * 0.5f, cy + fitH * 0.5f};
  }
  if (art) {
    DrawSpriteRect(context, GetTransform(), *art, r, preserveAspect ? glm::vec4(0.0f) : border,
                   tint);
    return;
  }
  if (!_spriteName.empty()) return;  // art that failed to load draws nothing
  const Transform& t = GetTransform();
  glm::vec2 corners[4] = {
      glm::vec2(t.TransformPoint({r.x, r.y, 0})), glm::vec2(t.TransformPoint({r.z, r.y, 0})),
      glm::vec2(t.TransformPoint({r.z, r.w, 0})), glm::vec2(t.TransformPoint({r.x, r.w, 0}))};
  context.DrawQuad(nullptr, corners, {0, 0, 1, 1}, tint);
}

void Text::OnDraw(RenderContext& context) {
  if (text.empty()) return;
  TextBlockStyle s;
  s.font = fontStyle == FontStyle::Bold ? font + "-Bold" : font;
  s.fontSize = static_cast<float>(fontSize);
  // Relies on Anchor listing three columns per row from the top: LowerRight is 8, so column 2, row
  // 2 and anchor (1, 0). Reordering the enum would misplace texts.
  int a = static_cast<int>(alignment);
  int column = a % 3, row = a / 3;
  s.anchor = {column * 0.5f, 1.0f - row * 0.5f};
  s.align = column == 0 ? TextLineAlign::Left
                        : (column == 1 ? TextLineAlign::Center : TextLineAlign::Right);
  s.wrap = wrap;
  s.shrinkToFit = resizeTextForBestFit;
  s.effect = effect;
  s.effectColor = effectColor;
  s.effectDistance = effectDistance;
  DrawTextBlock(context, GetTransform(), LocalRect(), s, text, FinalColor());
}

}  // namespace engine
