// What a renderer draws with: the display's device and the camera drawing now.
// Everything takes world coordinates; the camera's view is applied here, so a renderer never
// deals in pixels unless it wants to (PixelsPerUnit, WorldToPixel).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

class Camera;
struct RenderDevice;

// One corner of a triangle: a world position (x, y), texture coordinates (0..1 over the
// texture, v down from the top row) and a colour that multiplies the texture.
struct Vertex {
  glm::vec2 position{0.0f};
  glm::vec2 uv{0.0f};
  Color color = Color::White();
};

class RenderContext {
 public:
  RenderContext(RenderDevice& device, const Camera& camera, int width, int height);

  RenderDevice& Device() const { return *_device; }
  const Camera& GetCamera() const { return *_camera; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  // Screen pixels per world unit through this camera.
  float PixelsPerUnit() const { return _pixelsPerUnit; }
  // Pixel coordinates (origin at the TOP left, as the device draws) of a world point.
  glm::vec2 WorldToPixel(const glm::vec2& world) const;
  // What the camera sees, in world units.
  const Bounds& View() const { return _view; }
  bool IsVisible(const Bounds& bounds) const { return _view.Intersects2D(bounds); }

  // Triangles in world coordinates: every three indices make one (every three vertices when
  // `indices` is empty). `texture` may be null for flat colour. `texelScale` is how many
  // world units one texel of the full-size texture spans (to pick the copy that suits the
  // zoom); 0 means "work it out from the first triangle".
  void DrawTriangles(Texture* texture, std::span<const Vertex> vertices,
                     std::span<const int> indices = {}, BlendMode blend = BlendMode::Alpha,
                     float texelScale = 0.0f);
  // A textured quad: corners in world space in the order bottom left, bottom right, top right,
  // top left; `uv` = (u0, v0, u1, v1) with v0 the top of the picture.
  void DrawQuad(Texture* texture, const glm::vec2 corners[4], const glm::vec4& uv, Color color,
                BlendMode blend = BlendMode::Alpha);
  void FillRect(const Bounds& world, Color color);
  // A straight band `width` world units wide.
  void DrawLine(const glm::vec2& from, const glm::vec2& to, float width, Color color);

  // Limits drawing to a world rectangle (intersected with the current limit) until PopClip.
  void PushClip(const Bounds& world);
  void PopClip();

  // Triangles sent so far in this frame by all contexts (for benchmarks).
  static uint64_t TrianglesDrawn();
  static void ResetCounters();

 private:
  void ApplyClip();
  // Cuts the triangles in the scratch buffers until none is bigger than `limit` (twice its
  // area in pixels); false when none needed it.
  bool Subdivide(const int* indices, int count, float limit);
  // Draws a quad that is a (turned, mirrored) rectangle on screen as one SDL copy; false when
  // it is not one.
  bool CopyRectangle(Texture* texture, const glm::vec2 pixels[4], const glm::vec4& uv, Color color,
                     BlendMode blend);

  RenderDevice* _device;
  const Camera* _camera;
  int _width;
  int _height;
  bool _software = false;
  float _pixelsPerUnit;
  glm::mat4 _worldToView;
  Bounds _view;
  std::vector<Bounds> _clips;
  std::vector<float> _xy;  // scratch buffers for the device's geometry call
  std::vector<float> _uv;
  std::vector<uint8_t> _colors;
};

}  // namespace engine
