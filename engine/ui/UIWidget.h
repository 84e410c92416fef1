// The base of everything the UI toolkit draws: a rectangle of `width` x `height` UI units
// around the object's position (placed by `pivot`), a colour with alpha, and a `depth` that
// orders widgets of one panel (higher on top). UI units are those of a screen 1080 units high
// (UIRoot); the UI camera shows them at whatever size the window has. A widget inside a
// clipping panel is cut to the panel's window.
#pragma once

#include "engine/render/Color.h"
#include "engine/ui/UIDraw.h"

namespace engine {

class UIPanel;

enum class UIPivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Where the pivot sits in the rectangle: x 0 left .. 1 right, y 0 bottom .. 1 top.
glm::vec2 PivotOffset(UIPivot pivot);

class UIWidget : public UIDrawable {
 public:
  int width = 100;   // UI units
  int height = 100;  // UI units
  int depth = 0;     // drawing and touch order within the panel; higher is on top
  Color color = Color::White();
  UIPivot pivot = UIPivot::Center;

  float Alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  // The colour as drawn: alpha multiplied by the alpha of every panel above.
  Color FinalColor() const;
  // The nearest panel above (or on) this object, if any.
  UIPanel* Panel() const;

  // The rectangle in the object's local space: (left, bottom, right, top).
  glm::vec4 LocalRect() const;
  UIQuad WorldCorners() const override;
  bool ContainsWorldPoint(const glm::vec3& world) const;

  // The sorting order this widget draws with: its panel's depth, then its own.
  int DrawOrder() const;

  void Draw(RenderContext& context) final;

 protected:
  void OnEnable() override { sortingOrder = DrawOrder(); }
  // Draws the widget; clipping by its panels is already applied.
  virtual void OnDraw(RenderContext& context) = 0;
};

}  // namespace engine
