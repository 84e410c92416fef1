/*
 * Keeps a list of the touch areas that exist and answers what the event dispatcher asks of them:
 * whether an area contains a world point and how it ranks among overlapping ones. Hit testing and
 * world bounds both start from LocalRect, so fitting to a widget changes them together.
 */
#include "engine/ui/UIBoxCollider.h"

#include <algorithm>
#include <climits>

#include "engine/scene/GameObject.h"
#include "engine/scene/InstanceRegistry.h"
#include "engine/ui/UIWidget.h"

namespace engine {
namespace {

InstanceRegistry<UIBoxCollider>& Registry() {
  static InstanceRegistry<UIBoxCollider> all;
  return all;
}

// A larger serial means a later area, which the dispatcher uses as its last tie-break.
uint64_t nextSerial = 1;

}  // namespace

UIBoxCollider::UIBoxCollider() : _serial(nextSerial++) {
  Registry().Add(this, _serial);
}

UIBoxCollider::~UIBoxCollider() {
  Registry().Remove(this, _serial);
}

const std::vector<UIBoxCollider*>& UIBoxCollider::All() {
  return Registry().All();
}

glm::vec4 UIBoxCollider::LocalRect() const {
  if (fitToWidget) {
    if (auto* widget = GetGameObject().GetComponent<UIWidget>()) return widget->LocalRect();
  }
  // A center of (10, 0) and a size of (100, 40) give (-40, -20, 60, 20).
  glm::vec2 half = size * 0.5f;
  return {center.x - half.x, center.y - half.y, center.x + half.x, center.y + half.y};
}

bool UIBoxCollider::ContainsWorldPoint(const glm::vec3& world) const {
  glm::vec3 p = GetTransform().InverseTransformPoint(world);
  glm::vec4 r = LocalRect();
  return p.x >= r.x && p.x <= r.z && p.y >= r.y && p.y <= r.w;
}

Bounds UIBoxCollider::GetBounds() const {
  glm::vec4 r = LocalRect();
  const glm::vec3 corners[4] = {{r.x, r.y, 0}, {r.x, r.w, 0}, {r.z, r.w, 0}, {r.z, r.y, 0}};
  Bounds b(GetTransform().TransformPoint(corners[0]), glm::vec3(0.0f));
  for (const auto& c : corners) b.Encapsulate(GetTransform().TransformPoint(c));
  return b;
}

int UIBoxCollider::RaycastDepth() const {
  // INT_MIN stands for no widget found, so negative depths still count.
  int best = INT_MIN;
  for (UIWidget* w : GetGameObject().GetComponents<UIWidget>()) best = std::max(best, w->depth);
  if (best != INT_MIN) return best;
  for (UIWidget* w : GetGameObject().GetComponentsInChildren<UIWidget>()) {
    best = std::max(best, w->depth);
  }
  return best == INT_MIN ? 0 : best;
}

}  // namespace engine
