// Lays a text out in a rectangle of an object's local space and draws it through a camera:
// rendered at the pixel size it has on screen (so it stays sharp at any window size), placed
// by an anchor, optionally wrapped to the rectangle's width and shrunk to fit it, with an
// outline or a drop shadow in an effect colour.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/ui/TextCache.h"

namespace engine {

class RenderContext;
class Transform;

enum class TextEffect { None, Shadow, Outline };

struct TextBlockStyle {
  std::string font = "DejaVuSans";
  float fontSize = 24.0f;  // local units (UI units for widgets)
  // Where the block sits in the rectangle: x 0 left .. 1 right, y 0 bottom .. 1 top.
  glm::vec2 anchor{0.5f, 0.5f};
  TextLineAlign align = TextLineAlign::Center;
  bool wrap = false;         // break lines at the rectangle's width
  bool shrinkToFit = false;  // make the font smaller until the block fits the rectangle
  TextEffect effect = TextEffect::None;
  Color effectColor = Color::Black();
  glm::vec2 effectDistance{1.0f, 1.0f};  // local units; the outline's thickness uses x
};

// The block's size in local units at the style's font size (no shrinking), wrapped at
// `wrapWidth` local units when the style wraps.
glm::vec2 MeasureTextBlock(const TextBlockStyle& style, const std::string& text, float wrapWidth);

// Draws `text` inside `localRect` (left, bottom, right, top) of `transform`.
void DrawTextBlock(RenderContext& context, const Transform& transform, const glm::vec4& localRect,
                   const TextBlockStyle& style, const std::string& text, Color color);

}  // namespace engine
