/*
 * Builds one TextBlockStyle from the label's public settings and uses it for both measuring and
 * drawing, so a widget resized to its text matches what is painted. The settings are plain fields
 * that can change without any call, so the style is rebuilt at each use and OnDraw repeats the
 * resize before it asks for the rectangle.
 */
#include "engine/ui/UILabel.h"

#include <cmath>

#include "engine/render/RenderContext.h"

namespace engine {

void UILabel::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  ProcessText();
}

TextBlockStyle UILabel::BlockStyle() const {
  TextBlockStyle s;
  s.font = fontStyle == FontStyle::Bold ? font + "-Bold" : font;
  s.fontSize = static_cast<float>(fontSize);
  s.anchor = PivotOffset(pivot);
  Alignment a = alignment;
  if (a == Alignment::Automatic) {
    // The pivot's horizontal offset picks the side: 0.5 is neither below 0.25 nor above 0.75, so
    // it gives Center.
    float x = s.anchor.x;
    a = x < 0.25f ? Alignment::Left : (x > 0.75f ? Alignment::Right : Alignment::Center);
  } else {
    // A chosen alignment replaces the pivot's horizontal anchor, while the vertical anchor still
    // comes from the pivot.
    s.anchor.x = a == Alignment::Left ? 0.0f : (a == Alignment::Right ? 1.0f : 0.5f);
  }
  s.align = a == Alignment::Left    ? TextLineAlign::Left
            : a == Alignment::Right ? TextLineAlign::Right
                                    : TextLineAlign::Center;
  s.wrap = multiLine && overflowMethod != Overflow::ResizeFreely;
  s.shrinkToFit = overflowMethod == Overflow::ShrinkContent;
  s.effect = effectStyle == Effect::Outline  ? TextEffect::Outline
             : effectStyle == Effect::Shadow ? TextEffect::Shadow
                                             : TextEffect::None;
  s.effectColor = effectColor;
  s.effectDistance = effectDistance;
  return s;
}

glm::vec2 UILabel::PrintedSize() const {
  return MeasureTextBlock(BlockStyle(), _text, static_cast<float>(width));
}

void UILabel::ProcessText() {
  if (overflowMethod != Overflow::ResizeFreely && overflowMethod != Overflow::ResizeHeight) return;
  glm::vec2 size = PrintedSize();
  if (overflowMethod == Overflow::ResizeFreely) width = static_cast<int>(std::ceil(size.x));
  // Rounding up keeps a fraction of a unit from being cut off, and the fontSize floor keeps an
  // empty label one line high.
  height = static_cast<int>(std::ceil(std::max(size.y, static_cast<float>(fontSize))));
}

void UILabel::OnDraw(RenderContext& context) {
  if (_text.empty()) return;
  ProcessText();
  Color c = FinalColor();
  DrawTextBlock(context, GetTransform(), LocalRect(), BlockStyle(), _text, c);
}

}  // namespace engine
