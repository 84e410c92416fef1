// The touch area of a UI object: without it the event dispatcher does not see the object.
// By default it covers the object's own widget; otherwise `center` and `size` give the
// rectangle in the object's local space. Switch it off (SetEnabled(false)) to let touches
// pass through, e.g. while the object itself is being dragged.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"

namespace engine {

class UIBoxCollider : public Component {
 public:
  UIBoxCollider();
  ~UIBoxCollider() override;
  // Every touch area that exists, in creation order (enabled or not). One that goes while the
  // list is being walked leaves a null entry there: walkers skip nulls.
  static const std::vector<UIBoxCollider*>& All();
  uint64_t Serial() const { return _serial; }

  bool fitToWidget = true;  // follow the size and pivot of the widget on this object
  glm::vec2 center{0.0f};   // used when not fitted to a widget (or there is none)
  glm::vec2 size{100.0f};

  // (left, bottom, right, top) in local space.
  glm::vec4 LocalRect() const;
  bool ContainsWorldPoint(const glm::vec3& world) const;
  // Axis-aligned box in world space.
  Bounds GetBounds() const;
  // Touch order among overlapping colliders: the highest widget depth on this object, or, when
  // it has no widget, among its children.
  int RaycastDepth() const;

 private:
  uint64_t _serial;
};

}  // namespace engine
