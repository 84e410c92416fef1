/*
 * Keeps a registry of all existing cameras and converts points between world, screen and viewport.
 * Constructor and destructor maintain the registry; AllCameras filters and sorts it, and Main
 * chooses from that list. World points go through view space, relative to the camera, and are then
 * scaled to pixels about the screen centre; the way back undoes the same steps, so both directions
 * must change together.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

std::vector<Camera*>& Registry() {
  // Never destroyed: objects held in static caches may go after it at exit.
  static auto* all = new std::vector<Camera*>();
  return *all;
}

uint64_t nextSerial = 1;

}  // namespace

Camera::Camera() : _serial(nextSerial++) {
  Registry().push_back(this);
}

Camera::~Camera() {
  std::erase(Registry(), this);
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> out;
  for (Camera* camera : Registry()) {
    if (camera->IsActiveAndEnabled()) out.push_back(camera);
  }
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->_serial < b->_serial;
  });
  return out;
}

// Searches in drawing order, so among several tagged cameras the lowest depth wins.
Camera* Camera::Main() {
  auto cameras = AllCameras();
  for (Camera* camera : cameras) {
    if (camera->GetGameObject().CompareTag("MainCamera")) return camera;
  }
  return cameras.empty() ? nullptr : cameras.front();
}

Camera* Camera::Find(std::string_view objectName) {
  GameObject* object = GameObject::Find(objectName);
  return object ? object->GetComponent<Camera>() : nullptr;
}

uint32_t Camera::LayerMask(std::initializer_list<int> layers) {
  uint32_t mask = 0;
  for (int layer : layers) {
    // Layers 0 and 5 give 1 | 32 = 33. Others are ignored, as shifting a 32-bit value by 32 or
    // more is undefined.
    if (layer >= 0 && layer < 32) mask |= 1u << layer;
  }
  return mask;
}

int Camera::PixelWidth() const {
  return Screen::Width();
}

int Camera::PixelHeight() const {
  return Screen::Height();
}

glm::mat4 Camera::WorldToView() const {
  // Scale plays no part in what a camera sees.
  glm::mat4 placement = glm::translate(glm::mat4(1.0f), GetTransform().Position()) *
                        glm::mat4_cast(GetTransform().Rotation());
  return glm::inverse(placement);
}

// On a 1280 x 720 screen with size 5 there are 72 pixels per unit, so a point one unit right of
// the centre lands at x = 640 + 72 = 712.
glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  glm::vec3 view = glm::vec3(WorldToView() * glm::vec4(world, 1.0f));
  float ppu = PixelsPerUnit();
  return {view.x * ppu + PixelWidth() * 0.5f, view.y * ppu + PixelHeight() * 0.5f, view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  float ppu = PixelsPerUnit();
  glm::vec3 view{(screen.x - PixelWidth() * 0.5f) / ppu, (screen.y - PixelHeight() * 0.5f) / ppu,
                 screen.z};
  // The uninverted placement, since this goes from view to world.
  glm::mat4 placement = glm::translate(glm::mat4(1.0f), GetTransform().Position()) *
                        glm::mat4_cast(GetTransform().Rotation());
  return glm::vec3(placement * glm::vec4(view, 1.0f));
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  glm::vec3 s = WorldToScreenPoint(world);
  return {s.x / PixelWidth(), s.y / PixelHeight(), s.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  return ScreenToWorldPoint({viewport.x * PixelWidth(), viewport.y * PixelHeight(), viewport.z});
}

Bounds Camera::ViewBounds() const {
  glm::vec3 p = GetTransform().Position();
  // Size 5 at 1280 x 720 gives a box 10 high and about 17.8 wide.
  float h = 2.0f * orthographicSize;
  return Bounds(glm::vec3(p.x, p.y, 0.0f), glm::vec3(h * Aspect(), h, 0.0f));
}

}  // namespace engine
