// An orthographic camera: it looks along +z from its transform's position, showing
// orthographicSize world units above and below its centre. Cameras draw in ascending depth;
// each draws the enabled renderers whose object's layer is in its cullingMask, by sorting
// order, then by z (further, larger z, first). A UI camera is just another camera with a
// higher depth, clearing nothing and culling all but the UI layers.
//
// Screen points are pixels with the origin at the BOTTOM LEFT of the screen (as touches
// report them); z of a screen point is the distance along the view from the camera.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace engine {

enum class CameraClearFlags {
  SolidColor,  // fill the screen with backgroundColor first
  Depth,       // draw over what earlier cameras drew
  Nothing = Depth,
};

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  // Half the visible height in world units.
  float orthographicSize = 5.0f;
  // Draw order among cameras: lower first. Equal depths draw in creation order.
  float depth = 0.0f;
  // Bit n set: objects on layer n are drawn.
  uint32_t cullingMask = 0xFFFFFFFFu;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

  // The enabled camera on an active object tagged "MainCamera"; if there is none, the enabled
  // camera with the lowest depth; null when there is no camera at all.
  static Camera* Main();
  // The camera on the active object called `objectName`, or null.
  static Camera* Find(std::string_view objectName);
  // Every enabled camera on an active object, in drawing order.
  static std::vector<Camera*> AllCameras();

  // Pixels of the screen it draws to (the display; 1280 x 720 with no display).
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const { return static_cast<float>(PixelWidth()) / PixelHeight(); }
  // Screen pixels per world unit (a size of 0 or less counts as a tiny one).
  float PixelsPerUnit() const {
    return PixelHeight() / (2.0f * (orthographicSize > 1e-6f ? orthographicSize : 1e-6f));
  }

  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // z of the result = the camera's z + screen.z.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  // Viewport points: (0, 0) bottom left to (1, 1) top right.
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  // What the camera sees (for a camera without rotation), depth 0.
  Bounds ViewBounds() const;

  // Whether objects on `layer` are drawn by this camera.
  bool SeesLayer(int layer) const {
    return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u;
  }
  static uint32_t LayerMask(std::initializer_list<int> layers);

  // Creation order, for a stable order among equal depths.
  uint64_t Serial() const { return _serial; }

 private:
  glm::mat4 WorldToView() const;
  uint64_t _serial;
};

}  // namespace engine
