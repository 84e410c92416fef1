// A band through a list of points, startWidth wide at the first and endWidth at the last,
// coloured from startColor to endColor. Its material's texture runs along the band: u goes
// from mainTextureOffset.x to offset + mainTextureScale.x over the whole length (by distance),
// v across from offset.y to offset + mainTextureScale.y, the texture repeating wherever u or v
// pass a whole number. Ropes and belts are drawn with it.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  // Points in world space (else in the object's local space).
  bool useWorldSpace = true;

  int PositionCount() const { return static_cast<int>(_points.size()); }
  // Grows with copies of the last point (the origin when empty), or drops points at the end.
  void SetPositionCount(int count);
  void SetPosition(int index, const glm::vec3& position);
  glm::vec3 GetPosition(int index) const;
  void SetPositions(std::vector<glm::vec3> positions) { _points = std::move(positions); }
  const std::vector<glm::vec3>& GetPositions() const { return _points; }
  void SetWidth(float width) { startWidth = endWidth = width; }

  void Draw(RenderContext& context) override;
  Bounds GetBounds() const override;
  // The first point's z: a shadow line pushed one unit back draws behind its line.
  float SortDepth() const override;

  // The band as triangles in world space, split where the texture repeats (exposed for
  // tests and tools; Draw uses it).
  struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
  };
  void BuildMesh(Mesh& mesh) const;

 private:
  glm::vec3 WorldPoint(size_t index) const;
  std::vector<glm::vec3> _points;
  mutable Mesh _mesh;
};

}  // namespace engine
