/*
 * Turns a list of points into a tinted, textured band of triangles and hands it to the render
 * context. Draw culls with GetBounds, rebuilds the mesh through BuildMesh, then estimates the
 * world size of a texel so that a fitting copy of the texture is used. BuildMesh first measures
 * distances along the cleaned points, then places the two edges at each point, then fills each
 * segment with quads cut where u or v passes a whole number. Points are read through WorldPoint in
 * all of these steps, so local and world space lines share the same code.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {
namespace {

// The cuts of [from, to] at whole numbers, as (parameter 0..1, value) pairs, ends included.
void Cuts(float from, float to, std::vector<std::pair<float, float>>& out) {
  out.clear();
  out.emplace_back(0.0f, from);
  // A range of almost no length stays one piece, which also keeps the division by (to - from) away
  // from zero.
  if (std::fabs(to - from) > 1e-6f) {
    float lo = std::min(from, to), hi = std::max(from, to);
    std::vector<float> whole;
    // Begins at the first whole number strictly above lo and stops just short of hi, so an end on
    // a whole number makes no empty piece. From 0.5 to 2.5 the cuts are 0.5, 1, 2, 2.5 at
    // parameters 0, 0.25, 0.75, 1.
    for (float k = std::floor(lo) + 1.0f; k < hi - 1e-5f; k += 1.0f) whole.push_back(k);
    // A falling range takes its cuts in falling order, so the parameters still rise from 0 to 1.
    if (to < from) std::reverse(whole.begin(), whole.end());
    for (float k : whole) out.emplace_back((k - from) / (to - from), k);
  }
  out.emplace_back(1.0f, to);
}

// Both ends of a span inside one repeat of the texture, brought into 0..1.
void Local(float a, float b, float& la, float& lb) {
  // The middle picks the repeat because the ends may lie on whole numbers: 1 to 2 has its middle
  // at 1.5, so cell 1, and becomes 0 to 1.
  float cell = std::floor((a + b) * 0.5f);
  la = a - cell;
  lb = b - cell;
}

}  // namespace

void LineRenderer::SetPositionCount(int count) {
  count = std::max(0, count);
  glm::vec3 fill = _points.empty() ? glm::vec3(0.0f) : _points.back();
  _points.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
  // An index out of range is ignored, so the list has to be sized beforehand.
  if (index >= 0 && index < PositionCount()) _points[static_cast<size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return glm::vec3(0.0f);
  return _points[static_cast<size_t>(index)];
}

glm::vec3 LineRenderer::WorldPoint(size_t index) const {
  return useWorldSpace ? _points[index] : GetTransform().TransformPoint(_points[index]);
}

float LineRenderer::SortDepth() const {
  return _points.empty() ? GetTransform().Position().z : WorldPoint(0).z;
}

Bounds LineRenderer::GetBounds() const {
  if (_points.empty()) return Bounds(GetTransform().Position(), glm::vec3(0.0f));
  Bounds box(WorldPoint(0), glm::vec3(0.0f));
  for (size_t i = 1; i < _points.size(); ++i) box.Encapsulate(WorldPoint(i));
  box.extents +=
      glm::vec3(std::max(startWidth, endWidth) * 0.5f, std::max(startWidth, endWidth) * 0.5f, 0);
  return box;
}

void LineRenderer::BuildMesh(Mesh& mesh) const {
  mesh.vertices.clear();
  mesh.indices.clear();
  // Points with the repeated ones dropped: a zero-length step has no direction.
  std::vector<glm::vec2> p;
  p.reserve(_points.size());
  for (size_t i = 0; i < _points.size(); ++i) {
    // z is dropped here, so points that differ only in z count as repeated.
    glm::vec2 q(WorldPoint(i));
    if (p.empty() || glm::distance(p.back(), q) > 1e-6f) p.push_back(q);
  }
  // The mesh stays empty when fewer than two distinct points remain; Draw tests for that.
  if (p.size() < 2) return;
  size_t n = p.size();
  std::vector<float> along(n, 0.0f);
  for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::distance(p[i - 1], p[i]);
  float total = along.back();
  const Material* mat = DrawMaterial();
  glm::vec2 scale = mat ? mat->mainTextureScale : glm::vec2(1.0f);
  glm::vec2 offset = mat ? mat->mainTextureOffset : glm::vec2(0.0f);
  Color tint = mat ? mat->color : Color::White();
  // A span of no width in the texture (tiling 0) is drawn with one texel: SDL draws nothing
  // for an empty source.
  float texel = mat && mat->mainTexture ? 1.0f / mat->mainTexture->Width() : 1e-3f;
  float texelV = mat && mat->mainTexture ? 1.0f / mat->mainTexture->Height() : 1e-3f;
  // Moves b up to reach the minimum, or a down where that would pass 1. With a minimum of 0.01,
  // 0.3 to 0.3 becomes 0.3 to 0.31.
  auto widen = [](float& a, float& b, float minimum) {
    if (std::fabs(b - a) >= minimum) return;
    if (a + minimum <= 1.0f) {
      b = a + minimum;
    } else {
      a = b - minimum;
    }
  };

  // Edges of the band at each point: mitred joins, the mitre capped at twice the half width.
  std::vector<glm::vec2> left(n), right(n);
  std::vector<float> u(n);
  std::vector<Color> colors(n);
  for (size_t i = 0; i < n; ++i) {
    // Width, u and colour follow the share of the distance, not the point's index, so unevenly
    // spaced points do not stretch the texture.
    float t = total > 0 ? along[i] / total : 0.0f;
    float half = (startWidth + (endWidth - startWidth) * t) * 0.5f;
    glm::vec2 dirIn = i > 0 ? glm::normalize(p[i] - p[i - 1]) : glm::normalize(p[1] - p[0]);
    glm::vec2 dirOut = i + 1 < n ? glm::normalize(p[i + 1] - p[i]) : dirIn;
    glm::vec2 nIn(-dirIn.y, dirIn.x), nOut(-dirOut.y, dirOut.x);
    glm::vec2 miter = nIn + nOut;
    float len = glm::length(miter);
    // Where the line doubles straight back the two normals cancel out; the outgoing one is used
    // rather than dividing by zero.
    glm::vec2 normal = len > 1e-4f ? miter / len : nOut;
    // Dividing by this cosine keeps the straight parts at full width: a right-angle turn gives
    // 0.707, so the corner sits 1.41 half widths out. The floor of 0.5 is what sets the cap.
    float cosHalf = std::max(0.5f, glm::dot(normal, nOut));
    glm::vec2 side = normal * (half / cosHalf);
    left[i] = p[i] + side;
    right[i] = p[i] - side;
    u[i] = offset.x + t * scale.x;
    colors[i] = Color::Lerp(startColor, endColor, t) * tint;
  }

  std::vector<std::pair<float, float>> across, cutsAlong;
  // v does not change along the line, so the cuts across are found once and serve each segment.
  Cuts(offset.y, offset.y + scale.y, across);
  for (size_t i = 0; i + 1 < n; ++i) {
    Cuts(u[i], u[i + 1], cutsAlong);
    for (size_t a = 0; a + 1 < cutsAlong.size(); ++a) {
      float s0 = cutsAlong[a].first, s1 = cutsAlong[a + 1].first;
      float u0, u1;
      Local(cutsAlong[a].second, cutsAlong[a + 1].second, u0, u1);
      widen(u0, u1, texel);
      glm::vec2 l0 = glm::mix(left[i], left[i + 1], s0), l1 = glm::mix(left[i], left[i + 1], s1);
      glm::vec2 r0 = glm::mix(right[i], right[i + 1], s0),
                r1 = glm::mix(right[i], right[i + 1], s1);
      Color c0 = Color::Lerp(colors[i], colors[i + 1], s0);
      Color c1 = Color::Lerp(colors[i], colors[i + 1], s1);
      for (size_t b = 0; b + 1 < across.size(); ++b) {
        float f0 = across[b].first, f1 = across[b + 1].first;
        float v0, v1;
        Local(across[b].second, across[b + 1].second, v0, v1);
        widen(v0, v1, texelV);
        // Each piece has four vertices of its own, since at a seam u is 1 for one piece and 0 for
        // the next.
        int base = static_cast<int>(mesh.vertices.size());
        mesh.vertices.push_back({glm::mix(l0, r0, f0), {u0, v0}, c0});
        mesh.vertices.push_back({glm::mix(l1, r1, f0), {u1, v0}, c1});
        mesh.vertices.push_back({glm::mix(l1, r1, f1), {u1, v1}, c1});
        mesh.vertices.push_back({glm::mix(l0, r0, f1), {u0, v1}, c0});
        for (int k : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(base + k);
      }
    }
  }
}

void LineRenderer::Draw(RenderContext& context) {
  if (_points.size() < 2 || !context.IsVisible(GetBounds())) return;
  BuildMesh(_mesh);
  if (_mesh.indices.empty()) return;
  const Material* mat = DrawMaterial();
  Texture* texture = mat ? mat->mainTexture.get() : nullptr;
  float texelScale = 0.0f;
  if (texture) {
    // World units per texel, along and across; their mean picks the copy of the texture.
    float length = 0;
    for (size_t i = 1; i < _points.size(); ++i) {
      length += glm::distance(glm::vec2(WorldPoint(i - 1)), glm::vec2(WorldPoint(i)));
    }
    float alongScale = std::fabs(mat->mainTextureScale.x) > 1e-6f
                           ? length / std::fabs(mat->mainTextureScale.x) / texture->Width()
                           : 0.0f;
    float acrossScale = std::fabs(mat->mainTextureScale.y) > 1e-6f
                            ? std::max(startWidth, endWidth) / std::fabs(mat->mainTextureScale.y) /
                                  texture->Height()
                            : 0.0f;
    texelScale = alongScale > 0 && acrossScale > 0 ? std::sqrt(alongScale * acrossScale)
                                                   : std::max(alongScale, acrossScale);
    // Kept above zero because DrawTriangles would otherwise measure the scale from its first
    // triangle.
    if (texelScale <= 0) texelScale = 1e-3f;
  }
  context.DrawTriangles(texture, _mesh.vertices, _mesh.indices, mat ? mat->blend : BlendMode::Alpha,
                        texelScale);
}

}  // namespace engine
