/*
 * Compares affine maps and cuts polygon outlines into convex pieces small enough for Box2D.
 * ConvexPieces cleans the outline and turns it counter-clockwise, then splits a convex one into
 * fans, or cuts any other into triangles and merges them back into larger convex pieces.
 * Self-crossing outlines, and those where ear clipping fails, use their hull instead. The pieces
 * pass through ConvexHull at the end, which drops slivers. The helpers rely on counter-clockwise
 * order, and no state is kept between calls.
 */
#include "engine/physics/Shapes2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Affine2D::Near(const Affine2D& other, float eps) const {
  for (int c = 0; c < 2; ++c) {
    for (int r = 0; r < 2; ++r) {
      // Written as a negated <= so that a NaN entry counts as different.
      if (!(std::fabs(linear[c][r] - other.linear[c][r]) <= eps)) return false;
    }
  }
  // The allowance grows with distance from the origin, as float rounding does: at x = 99 it is 100
  // times eps.
  float scale = 1.0f + std::max(std::fabs(translation.x), std::fabs(translation.y));
  return std::fabs(translation.x - other.translation.x) <= eps * scale &&
         std::fabs(translation.y - other.translation.y) <= eps * scale;
}

namespace geometry2d {
namespace {

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a,
// zero when the three are in line.
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool Finite(const std::vector<glm::vec2>& points) {
  return std::all_of(points.begin(), points.end(),
                     [](glm::vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

// Drops corners that repeat their neighbour or lie on the line through their neighbours.
std::vector<glm::vec2> Clean(const std::vector<glm::vec2>& polygon) {
  std::vector<glm::vec2> out;
  for (glm::vec2 p : polygon) {
    // Measured from the last corner kept, so a run of tiny steps is not swallowed whole: of x = 0,
    // 0.002 and 0.004 the middle one goes and the last stays.
    if (out.empty() || glm::distance(out.back(), p) >= kWeldDistance) out.push_back(p);
  }
  while (out.size() > 1 && glm::distance(out.front(), out.back()) < kWeldDistance) out.pop_back();
  bool removed = true;
  // A removal gives the corners beside it new neighbours, so the scan starts over until nothing
  // goes. Fewer than 3 corners may be left, which callers must check.
  while (removed && out.size() >= 3) {
    removed = false;
    for (size_t i = 0; i < out.size(); ++i) {
      glm::vec2 prev = out[(i + out.size() - 1) % out.size()];
      glm::vec2 next = out[(i + 1) % out.size()];
      float span = glm::distance(prev, next);
      // The cross product is the span times the corner's height over it, so for spans above 1 the
      // limit is a height of 1e-6. A spike that returns to its start has no area and goes too.
      if (std::fabs(Cross(prev, out[i], next)) <= 1e-6f * std::max(span, 1.0f)) {
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
        break;
      }
    }
  }
  return out;
}

bool IsConvex(const std::vector<glm::vec2>& ccw) {
  size_t n = ccw.size();
  for (size_t i = 0; i < n; ++i) {
    // Tests only the turn at the corners, with slack for rounding. A star that winds round twice
    // would pass, so ConvexPieces looks for crossings first.
    if (Cross(ccw[i], ccw[(i + 1) % n], ccw[(i + 2) % n]) < -1e-7f) return false;
  }
  return true;
}

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  // Points on the border count as inside, which keeps EarClip from cutting an ear that touches
  // another corner.
  return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

bool SegmentsCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
  float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  // The strict signs mean that segments which only touch, or overlap along one line, do not cross.
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool SelfCrossing(const std::vector<glm::vec2>& p) {
  size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
    }
  }
  return false;
}

// Triangles (as corner indices) of a simple counter-clockwise polygon; empty on failure.
std::vector<std::vector<size_t>> EarClip(const std::vector<glm::vec2>& p) {
  std::vector<size_t> left(p.size());
  for (size_t i = 0; i < p.size(); ++i) left[i] = i;
  std::vector<std::vector<size_t>> triangles;
  size_t guard = 0;
  while (left.size() > 3 && guard++ < p.size() * p.size()) {
    bool clipped = false;
    for (size_t i = 0; i < left.size(); ++i) {
      size_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
             ic = left[(i + 1) % left.size()];
      if (Cross(p[ia], p[ib], p[ic]) <= 0.0f) continue;  // reflex corner
      bool empty = true;
      for (size_t k : left) {
        if (k == ia || k == ib || k == ic) continue;
        if (InTriangle(p[k], p[ia], p[ib], p[ic])) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      // Corners are kept as indices into p, in counter-clockwise order, so TryMerge can find
      // shared edges by exact comparison.
      triangles.push_back({ia, ib, ic});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) return {};
  }
  if (left.size() == 3) triangles.push_back(left);
  return triangles;
}

// Joins two convex pieces along a shared edge when the result is convex and small enough.
bool TryMerge(const std::vector<glm::vec2>& p, const std::vector<size_t>& a,
              const std::vector<size_t>& b, std::vector<size_t>& merged) {
  size_t na = a.size(), nb = b.size();
  // The two shared corners count once: 5 and 5 make 8 and fit, 5 and 6 make 9 and do not.
  if (na + nb - 2 > static_cast<size_t>(kMaxCorners)) return false;
  for (size_t i = 0; i < na; ++i) {
    size_t from = a[i], to = a[(i + 1) % na];
    for (size_t j = 0; j < nb; ++j) {
      // Both pieces run counter-clockwise, so a shared edge appears in opposite directions.
      if (b[j] != to || b[(j + 1) % nb] != from) continue;
      merged.clear();
      for (size_t k = 0; k < na; ++k) merged.push_back(a[(i + 1 + k) % na]);  // to ... from
      // Skips b's two shared corners: {0, 1, 2} and {0, 2, 3} share edge 2-0 and give {0, 1, 2,
      // 3}.
      for (size_t k = 2; k < nb; ++k) merged.push_back(b[(j + k) % nb]);
      std::vector<glm::vec2> corners;
      for (size_t idx : merged) corners.push_back(p[idx]);
      // `merged` is filled even when this is false, so it counts only on success.
      return IsConvex(corners);
    }
  }
  return false;
}

// A convex counter-clockwise polygon cut into fans of at most kMaxCorners corners.
std::vector<std::vector<glm::vec2>> SplitConvex(const std::vector<glm::vec2>& ccw) {
  std::vector<std::vector<glm::vec2>> pieces;
  if (ccw.size() <= static_cast<size_t>(kMaxCorners)) {
    pieces.push_back(ccw);
    return pieces;
  }
  size_t start = 1;
  while (start + 1 < ccw.size()) {
    std::vector<glm::vec2> piece{ccw[0]};
    // With corner 0 a piece holds at most 8. Ten corners give 0 to 7, then 0, 7, 8, 9; starting at
    // the previous end leaves no gap.
    size_t end = std::min(start + static_cast<size_t>(kMaxCorners) - 2, ccw.size() - 1);
    for (size_t i = start; i <= end; ++i) piece.push_back(ccw[i]);
    pieces.push_back(piece);
    start = end;
  }
  return pieces;
}

}  // namespace

float SignedArea(const std::vector<glm::vec2>& polygon) {
  float twice = 0.0f;
  for (size_t i = 0; i < polygon.size(); ++i) {
    glm::vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return 0.5f * twice;
}

std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points) {
  // NaN coordinates would break the ordering std::sort needs.
  if (!Finite(points) || points.size() < 3) return {};
  std::sort(points.begin(), points.end(),
            [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<glm::vec2> hull(points.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  // Builds the upper chain back from the right; t protects the finished lower chain from being
  // popped.
  for (size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0f) --k;
    hull[k++] = points[i - 1];
  }
  // The upper chain ends on the starting point again, so the last entry is dropped.
  hull.resize(k > 0 ? k - 1 : 0);
  hull = Clean(hull);
  if (hull.size() < 3 || SignedArea(hull) < kMinArea) return {};
  return hull;
}

std::vector<std::vector<glm::vec2>> ConvexPieces(const std::vector<glm::vec2>& polygon) {
  if (!Finite(polygon)) return {};
  std::vector<glm::vec2> p = Clean(polygon);
  if (p.size() < 3) return {};
  bool crossing = SelfCrossing(p);
  if (!crossing) {
    // Ear clipping, merging and the convexity test read a left turn as convex, so clockwise input
    // is reversed.
    if (SignedArea(p) < 0.0f) std::reverse(p.begin(), p.end());
    if (std::fabs(SignedArea(p)) < kMinArea) return {};
  }

  std::vector<std::vector<glm::vec2>> raw;
  if (!crossing && IsConvex(p)) {
    raw = SplitConvex(p);
  } else {
    std::vector<std::vector<size_t>> pieces;
    if (!crossing) pieces = EarClip(p);
    if (pieces.empty()) {
      // The hull fills in notches, so the result can cover more than the outline did.
      std::vector<glm::vec2> hull = ConvexHull(p);
      if (hull.empty()) return {};
      raw = SplitConvex(hull);
    } else {
      bool merged = true;
      std::vector<size_t> joined;
      while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
          for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
            if (TryMerge(p, pieces[i], pieces[j], joined)) {
              pieces[i] = joined;
              pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
              // Ends both loops, as the erase has shifted the indices; the search then restarts
              // until no pair joins.
              merged = true;
            }
          }
        }
      }
      for (const auto& piece : pieces) {
        std::vector<glm::vec2> corners;
        for (size_t idx : piece) corners.push_back(p[idx]);
        raw.push_back(corners);
      }
    }
  }
  std::vector<std::vector<glm::vec2>> out;
  for (const auto& piece : raw) {
    // Removes straight corners left by merging and drops pieces that are too thin, so the result
    // may be empty.
    std::vector<glm::vec2> hull = ConvexHull(piece);
    if (!hull.empty() && hull.size() <= static_cast<size_t>(kMaxCorners)) out.push_back(hull);
  }
  return out;
}

}  // namespace geometry2d
}  // namespace engine
