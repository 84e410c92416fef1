// What the dialog layer draws: a rectangle of `width` x `height` canvas units around the
// object's position (placed by `pivot`), in a colour faded by the canvas groups above it.
// Image shows SVG art, Text shows a text. With raycastTarget a graphic takes touches (and
// keeps them from anything under it) for the nearest button or slider at or above it.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TextBlock.h"
#include "engine/ui/UIDraw.h"
#include "engine/ui/UISprite.h"

namespace engine {

class Canvas;

class Graphic : public UIDrawable {
 public:
  float width = 100.0f;         // canvas units
  float height = 100.0f;        // canvas units
  glm::vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom left
  Color color = Color::White();
  // Multiplies color: the state look a button or slider gives its graphic.
  Color stateTint = Color::White();
  bool raycastTarget = true;

  // The colour as drawn: tinted by state, alpha faded by the canvas groups above.
  Color FinalColor() const;
  Canvas* GetCanvas() const;

  glm::vec4 LocalRect() const;  // (left, bottom, right, top)
  UIQuad WorldCorners() const override;
  bool ContainsWorldPoint(const glm::vec3& world) const;

  void Draw(RenderContext& context) final;

 protected:
  virtual void OnDraw(RenderContext& context) = 0;
};

class Image : public Graphic {
 public:
  Image() = default;
  explicit Image(std::string spriteName) : _spriteName(std::move(spriteName)) {}

  std::string atlas = UISprite::kDefaultAtlas;
  bool preserveAspect = false;  // fit the art into the rectangle without stretching
  // Left, bottom, right, top in the art's units: corners that keep their size (see
  // DrawSpriteRect). Zero stretches the whole picture.
  glm::vec4 border{0.0f};

  // As UISprite: a file name in `atlas`, or a path holding '/'. Empty: a flat colour.
  const std::string& SpriteName() const { return _spriteName; }
  void SetSpriteName(std::string name);
  void SetSprite(std::shared_ptr<Sprite> sprite);
  const std::shared_ptr<Sprite>& GetSprite() const;

 protected:
  void OnDraw(RenderContext& context) override;

 private:
  std::string _spriteName;
  mutable std::shared_ptr<Sprite> _sprite;
  mutable bool _loaded = false;
};

class Text : public Graphic {
 public:
  enum class Anchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
  };
  enum class FontStyle { Normal, Bold };

  Text() { raycastTarget = false; }
  explicit Text(std::string text) : Text() { this->text = std::move(text); }

  std::string text;
  std::string font = "DejaVuSans";
  FontStyle fontStyle = FontStyle::Normal;
  int fontSize = 36;  // canvas units
  Anchor alignment = Anchor::MiddleCenter;
  bool wrap = true;                   // break lines at the width
  bool resizeTextForBestFit = false;  // shrink to fit the rectangle
  TextEffect effect = TextEffect::None;
  Color effectColor = Color::Black();
  glm::vec2 effectDistance{2.0f, 2.0f};

 protected:
  void OnDraw(RenderContext& context) override;
};

}  // namespace engine
