// A text widget: the text in a font and size (UI units), its colour, and an effect colour
// for an outline or a drop shadow. How it fits its rectangle is `overflowMethod`: shrink the
// font until it fits (default), draw it as it comes, or resize the widget to the text.
#pragma once

#include <string>

#include "engine/ui/TextBlock.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UILabel : public UIWidget {
 public:
  enum class Effect { None, Shadow, Outline };
  enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
  enum class Alignment { Automatic, Left, Center, Right };  // Automatic follows the pivot
  enum class FontStyle { Normal, Bold };

  UILabel() = default;
  explicit UILabel(std::string text) : _text(std::move(text)) {}

  std::string font = "DejaVuSans";  // the bold face is this name with "-Bold"
  FontStyle fontStyle = FontStyle::Normal;
  int fontSize = 36;  // UI units
  Effect effectStyle = Effect::None;
  Color effectColor = Color::Black();
  glm::vec2 effectDistance{2.0f, 2.0f};  // UI units (outline thickness: x)
  Alignment alignment = Alignment::Automatic;
  Overflow overflowMethod = Overflow::ShrinkContent;
  bool multiLine = true;  // wrap at the widget's width (ResizeFreely never wraps)

  const std::string& Text() const { return _text; }
  void SetText(std::string text);

  // The text's size in UI units at fontSize (wrapped at the width when multiLine).
  glm::vec2 PrintedSize() const;
  // Applies ResizeFreely / ResizeHeight to width and height now (drawing does it too).
  void ProcessText();

 protected:
  void OnDraw(RenderContext& context) override;

 private:
  TextBlockStyle BlockStyle() const;

  std::string _text;
};

}  // namespace engine
