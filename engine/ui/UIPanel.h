// A group of widgets with a common alpha and depth, and optionally a clipping rectangle
// (a scroll view's window): widgets outside it are not drawn and take no touches.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"

namespace engine {

class UIPanel : public Component {
 public:
  enum class Clipping { None, Clip };

  float alpha = 1.0f;  // multiplies the alpha of every widget below
  int depth = 0;       // panels draw in ascending depth, before their widgets' depth counts
  Clipping clipping = Clipping::None;
  // The clipping window in the panel's local space: centre x, centre y, width, height.
  glm::vec4 baseClipRegion{0.0f, 0.0f, 300.0f, 300.0f};
  // Moves the window against the content; a scroll view moves the panel and the offset the
  // opposite way so the window stays on screen while the content scrolls.
  glm::vec2 clipOffset{0.0f};

  bool HasClipping() const { return clipping != Clipping::None; }
  // The window in local space as (left, bottom, right, top).
  glm::vec4 LocalClipRect() const;
  // The window's box in world space (for drawing).
  Bounds WorldClipBounds() const;
  // True when the point is inside the window, or when the panel does not clip.
  bool IsVisible(const glm::vec3& worldPoint) const;
  // True when the point is visible through this panel and every clipping panel above it.
  static bool IsVisibleThroughPanels(const Transform& from, const glm::vec3& worldPoint);
};

}  // namespace engine
