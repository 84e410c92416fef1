// An axis-aligned box in world units, kept as centre and half-size (extents), as renderers
// and colliders report their drawn or physical extent.
#pragma once

#include <algorithm>

#include <glm/glm.hpp>

namespace engine {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size on each axis

  Bounds() = default;
  Bounds(const glm::vec3& center, const glm::vec3& size) : center(center), extents(size * 0.5f) {}
  static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
    return Bounds((min + max) * 0.5f, max - min);
  }

  glm::vec3 Size() const { return extents * 2.0f; }
  glm::vec3 Min() const { return center - extents; }
  glm::vec3 Max() const { return center + extents; }

  // Grows the box so that it holds `point` (or `other`).
  void Encapsulate(const glm::vec3& point) {
    glm::vec3 lo = glm::min(Min(), point);
    glm::vec3 hi = glm::max(Max(), point);
    *this = FromMinMax(lo, hi);
  }
  void Encapsulate(const Bounds& other) {
    Encapsulate(other.Min());
    Encapsulate(other.Max());
  }
  void Expand(float amount) { extents += glm::vec3(amount * 0.5f); }
  // Inclusive of the faces; z is ignored when `planar` (the game is flat).
  bool Contains(const glm::vec3& point, bool planar = true) const {
    glm::vec3 lo = Min(), hi = Max();
    bool xy = point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y;
    return planar ? xy : xy && point.z >= lo.z && point.z <= hi.z;
  }
  bool Intersects2D(const Bounds& other) const {
    glm::vec3 a0 = Min(), a1 = Max(), b0 = other.Min(), b1 = other.Max();
    return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y;
  }
};

}  // namespace engine
