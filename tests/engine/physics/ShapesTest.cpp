// Splitting outlines into the convex pieces Box2D takes: every piece valid, nothing lost.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Shapes2D.h"

namespace {

using namespace engine;
using geometry2d::ConvexPieces;
using geometry2d::SignedArea;

// Corners run counter-clockwise from (radius, 0), and the first is not repeated at the end: four
// corners of radius 1 give about (1, 0), (0, 1), (-1, 0), (0, -1).
std::vector<glm::vec2> Regular(int corners, float radius) {
  std::vector<glm::vec2> out;
  for (int i = 0; i < corners; ++i) {
    float a = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(corners);
    out.push_back(radius * glm::vec2(std::cos(a), std::sin(a)));
  }
  return out;
}

// Even corners lie on the outer radius and odd ones on the inner. Star(5, 1, 0.4) has ten corners
// 36 degrees apart, and its five inner ones are reflex, which forces a split.
std::vector<glm::vec2> Star(int points, float outer, float inner) {
  std::vector<glm::vec2> out;
  for (int i = 0; i < 2 * points; ++i) {
    float a = 3.14159265f * static_cast<float>(i) / static_cast<float>(points);
    float r = i % 2 ? inner : outer;
    out.push_back(r * glm::vec2(std::cos(a), std::sin(a)));
  }
  return out;
}

// Each run of three corners, wrapping at the end, must turn strictly left. Clockwise outlines
// fail, and so do collinear corners: (0, 0), (1, 0), (2, 0) gives a cross product of 0.
bool Convex(const std::vector<glm::vec2>& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    glm::vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0.0f) return false;
  }
  return true;
}

TEST(ShapesTest, OutlinesSplitIntoValidPiecesOfTheSameArea) {
  struct Case {
    const char* name;
    std::vector<glm::vec2> outline;
    // A lower bound, so another way of cutting still passes. The twelve-cornered outline is convex
    // already and needs two pieces only because of the corner limit.
    size_t minPieces;
  };
  std::vector<glm::vec2> clockwiseL{{0, 0}, {0, 2}, {0.5f, 2}, {0.5f, 0.5f}, {2, 0.5f}, {2, 0}};
  const Case cases[] = {
      {"triangle", {{0, 0}, {1, 0}, {0, 1}}, 1},
      {"twelve corners", Regular(12, 1.0f), 2},
      {"concave L, clockwise", clockwiseL, 2},
      {"five-pointed star", Star(5, 1.0f, 0.4f), 3},
      {"repeated and collinear corners", {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pieces = ConvexPieces(c.outline);
    ASSERT_GE(pieces.size(), c.minPieces);
    float area = 0.0f;
    for (const auto& piece : pieces) {
      EXPECT_GE(piece.size(), 3u);
      EXPECT_LE(piece.size(), static_cast<size_t>(geometry2d::kMaxCorners));
      EXPECT_TRUE(Convex(piece));
      EXPECT_GT(SignedArea(piece), 0.0f);  // counter-clockwise
      area += SignedArea(piece);
    }
    // Lost ground lowers the sum and overlapping pieces raise it. The L is clockwise with signed
    // area -1.75, while its counter-clockwise pieces add up to +1.75, hence the absolute value.
    EXPECT_NEAR(area, std::fabs(SignedArea(c.outline)), 1e-4f);
  }
}

TEST(ShapesTest, DegenerateOutlinesGiveNothingAndCrossingOnesTheirHull) {
  // In turn: no corners, too few corners, all corners on one line, a triangle too small to keep,
  // and a coordinate that is not a number.
  EXPECT_TRUE(ConvexPieces({}).empty());
  EXPECT_TRUE(ConvexPieces({{0, 0}, {1, 1}}).empty());
  EXPECT_TRUE(ConvexPieces({{0, 0}, {1, 1}, {2, 2}, {3, 3}}).empty());
  EXPECT_TRUE(ConvexPieces({{0, 0}, {0.001f, 0}, {0, 0.001f}}).empty());
  EXPECT_TRUE(ConvexPieces({{0, 0}, {NAN, 0}, {0, 1}}).empty());
  // A bow tie crosses itself: its hull stands in for it.
  auto tie = ConvexPieces({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
  // The bow tie's two halves wind in opposite directions, so its own signed area is 0; the hull is
  // the full 2 by 2 square. The assertion also guards the index below.
  ASSERT_EQ(tie.size(), 1u);
  EXPECT_NEAR(SignedArea(tie[0]), 4.0f, 1e-5f);
}

}  // namespace
