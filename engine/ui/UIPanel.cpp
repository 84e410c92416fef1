/*
 * Works out a panel's clipping window in local and world space and tests points against it. The
 * tests run in the panel's own space, so they also hold for a rotated or scaled panel.
 */
#include "engine/ui/UIPanel.h"

#include "engine/scene/GameObject.h"

namespace engine {

glm::vec4 UIPanel::LocalClipRect() const {
  glm::vec2 c = glm::vec2(baseClipRegion.x, baseClipRegion.y) + clipOffset;
  glm::vec2 half = glm::vec2(baseClipRegion.z, baseClipRegion.w) * 0.5f;
  return {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y};
}

Bounds UIPanel::WorldClipBounds() const {
  glm::vec4 r = LocalClipRect();
  // The box starts at one corner with no size and grows over the other three, because under
  // rotation two opposite corners would not span it.
  Bounds b(GetTransform().TransformPoint({r.x, r.y, 0}), glm::vec3(0.0f));
  b.Encapsulate(GetTransform().TransformPoint({r.z, r.y, 0}));
  b.Encapsulate(GetTransform().TransformPoint({r.z, r.w, 0}));
  b.Encapsulate(GetTransform().TransformPoint({r.x, r.w, 0}));
  return b;
}

bool UIPanel::IsVisible(const glm::vec3& worldPoint) const {
  if (!HasClipping()) return true;
  glm::vec3 p = GetTransform().InverseTransformPoint(worldPoint);
  glm::vec4 r = LocalClipRect();
  return p.x >= r.x && p.x <= r.z && p.y >= r.y && p.y <= r.w;
}

bool UIPanel::IsVisibleThroughPanels(const Transform& from, const glm::vec3& worldPoint) {
  for (const Transform* t = &from; t; t = t->Parent()) {
    // The walk begins at the given transform itself, and disabled panels do not clip.
    auto* panel = t->GetGameObject().GetComponent<UIPanel>();
    if (panel && panel->Enabled() && !panel->IsVisible(worldPoint)) return false;
  }
  return true;
}

}  // namespace engine
