/*
 * Resolves a sprite name to shared art on first use and draws it tinted over the widget's
 * rectangle. _loaded records that the lookup was made, whether or not it found anything, so
 * GetSprite can be called every frame.
 */
#include "engine/ui/UISprite.h"

#include "engine/render/RenderContext.h"

namespace engine {

void UISprite::SetSpriteName(std::string name) {
  if (name == _spriteName && _loaded) return;
  _spriteName = std::move(name);
  _sprite.reset();
  _loaded = false;
}

void UISprite::SetSprite(std::shared_ptr<Sprite> sprite) {
  _sprite = std::move(sprite);
  _spriteName = _sprite ? _sprite->Name() : std::string();
  // Art set directly counts as loaded, so GetSprite does not search for its name, and setting null
  // leaves the widget empty.
  _loaded = true;
}

const std::shared_ptr<Sprite>& UISprite::GetSprite() const {
  if (!_loaded) {
    _loaded = true;  // a missing file is reported once, not every frame
    if (!_spriteName.empty()) {
      // With the default atlas "ButtonWide" becomes "Art/UI/ButtonWide", while a name holding a
      // slash is used unchanged.
      std::string path =
          _spriteName.find('/') != std::string::npos ? _spriteName : atlas + "/" + _spriteName;
      _sprite = Sprite::Load(path);
    }
  }
  return _sprite;
}

void UISprite::MakePixelPerfect() {
  if (const auto& art = GetSprite()) {
    glm::vec2 size = art->Size() * Sprite::kSvgUnitsPerWorldUnit;
    // Adding a half before the cast rounds to the nearest unit, so 63.6 becomes 64.
    width = static_cast<int>(size.x + 0.5f);
    height = static_cast<int>(size.y + 0.5f);
  }
}

void UISprite::OnDraw(RenderContext& context) {
  const auto& art = GetSprite();
  if (!art || !art->GetTexture()) return;
  Color tint = FinalColor();
  if (tint.a <= 0.0f) return;
  DrawSpriteRect(context, GetTransform(), *art, LocalRect(), border, tint, flipX);
}

}  // namespace engine
