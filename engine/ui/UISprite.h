// A picture widget: SVG art from the UI art folder stretched over the widget's rectangle
// (or sliced, with a border), tinted by its colour. The art is rasterised once and shared
// (Sprite::Load).
#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UISprite : public UIWidget {
 public:
  // Folder under the asset roots that sprite names are looked up in.
  static constexpr const char* kDefaultAtlas = "Art/UI";

  UISprite() = default;
  explicit UISprite(std::string spriteName) : _spriteName(std::move(spriteName)) {}

  std::string atlas = kDefaultAtlas;
  bool flipX = false;
  // Left, bottom, right, top in the art's units: corners that keep their size (see
  // DrawSpriteRect). Zero stretches the whole picture.
  glm::vec4 border{0.0f};

  // The art's file name without extension ("ButtonWide"), or a path under the asset roots
  // when it holds a '/' ("Art/Parts/Ball").
  const std::string& SpriteName() const { return _spriteName; }
  void SetSpriteName(std::string name);
  // Art made in code, or shared with a sprite renderer.
  void SetSprite(std::shared_ptr<Sprite> sprite);
  // The art, loaded on first use; null when the name is empty or the file is missing.
  const std::shared_ptr<Sprite>& GetSprite() const;

  // Sets the widget's size to the art's own (SVG units, which are UI units).
  void MakePixelPerfect();

 protected:
  void OnDraw(RenderContext& context) override;

 private:
  std::string _spriteName;
  mutable std::shared_ptr<Sprite> _sprite;
  mutable bool _loaded = false;  // _sprite reflects _spriteName (also after a failed load)
};

}  // namespace engine
