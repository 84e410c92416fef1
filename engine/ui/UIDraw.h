// Drawing shared by the UI toolkit's widgets and the dialog layer's graphics: both are
// renderers that the cameras draw (the UI camera and the dialog canvas's camera see only
// their layers). Their sorting orders are derived from widget depth (UI) or hierarchy order
// (canvas) once a frame, before drawing, by SyncUIDrawOrder.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class RenderContext;
class Sprite;
class Transform;

// Bottom-left, bottom-right, top-right, top-left (the order RenderContext::DrawQuad takes).
using UIQuad = std::array<glm::vec3, 4>;

class UIDrawable : public Renderer {
 public:
  // What the element covers in world units.
  Bounds GetBounds() const override;
  // The rectangle in world space, corners as in UIQuad.
  virtual UIQuad WorldCorners() const = 0;
};

// Draws `sprite` over `localRect` (left, bottom, right, top) of `transform`. With a border
// (left, bottom, right, top in the art's own units, which are UI units) the corners keep
// their size and only the edges and the middle stretch, so a panel's rounded frame looks the
// same at any size; a zero border stretches the whole picture.
void DrawSpriteRect(RenderContext& context, const Transform& transform, const Sprite& sprite,
                    const glm::vec4& localRect, const glm::vec4& border, Color tint,
                    bool flipX = false);

// Brings the sorting order of every UI widget and dialog graphic up to date: widgets from
// their panel's depth and their own, graphics from their canvas's order and their place in
// its hierarchy. The UI module calls it before the display draws.
void SyncUIDrawOrder();

}  // namespace engine
