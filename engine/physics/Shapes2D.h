// Plain 2D geometry the colliders are built from: an affine map of the plane, convex pieces
// (a circle or a convex polygon of at most 8 corners, as Box2D takes them), the convex hull,
// and the split of any simple polygon into such pieces.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

// p -> linear * p + translation.
struct Affine2D {
  glm::mat2 linear{1.0f};
  glm::vec2 translation{0.0f};

  glm::vec2 Apply(glm::vec2 p) const { return linear * p + translation; }
  Affine2D Then(const Affine2D& next) const {  // next after this
    return {next.linear * linear, next.linear * translation + next.translation};
  }
  Affine2D Inverse() const {
    glm::mat2 inv = glm::inverse(linear);
    return {inv, -(inv * translation)};
  }
  float Determinant() const { return glm::determinant(linear); }
  // Close to `other` within `eps` in every entry.
  bool Near(const Affine2D& other, float eps) const;
};

struct ShapePart2D {
  bool circle = false;
  glm::vec2 center{0.0f};
  float radius = 0.0f;
  std::vector<glm::vec2> points;  // convex, counter-clockwise, 3 to 8 corners
};

namespace geometry2d {

constexpr int kMaxCorners = 8;
// Corners closer than this count as one (Box2D welds below half its linear slop, 0.0025).
constexpr float kWeldDistance = 0.003f;
// Pieces with a smaller area are dropped as degenerate.
constexpr float kMinArea = 1e-5f;

float SignedArea(const std::vector<glm::vec2>& polygon);
// Counter-clockwise hull without welded or collinear corners; empty when degenerate.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points);
// Splits a simple polygon (either winding) into convex pieces of at most kMaxCorners
// corners. A self-crossing outline falls back to its hull. Empty when degenerate.
std::vector<std::vector<glm::vec2>> ConvexPieces(const std::vector<glm::vec2>& polygon);

}  // namespace geometry2d

}  // namespace engine
