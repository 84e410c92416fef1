/*
 * Keeps the list of living renderers and gives each its own material on demand. The constructor
 * registers the object under a fresh serial and the destructor removes it by the same pair, so the
 * serial must not change in between.
 */
#include "engine/render/Renderer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/InstanceRegistry.h"

namespace engine {
namespace {

InstanceRegistry<Renderer>& Registry() {
  // Never destroyed: objects held in static caches may go after it at exit.
  static auto* all = new InstanceRegistry<Renderer>();
  return *all;
}

uint64_t nextSerial = 1;

}  // namespace

Renderer::Renderer() : _serial(nextSerial++) {
  Registry().Add(this, _serial);
}

Renderer::~Renderer() {
  Registry().Remove(this, _serial);
}

const std::vector<Renderer*>& Renderer::All() {
  return Registry().All();
}

Bounds Renderer::GetBounds() const {
  return Bounds(GetTransform().Position(), glm::vec3(0.0f));
}

float Renderer::SortDepth() const {
  return GetTransform().Position().z;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  _sharedMaterial = std::move(material);
  // A reference handed out earlier by GetMaterial may dangle after this, because the copy behind
  // it is released here.
  _ownMaterial.reset();
}

Material& Renderer::GetMaterial() {
  if (!_ownMaterial) {
    _ownMaterial = _sharedMaterial ? _sharedMaterial->Clone() : std::make_shared<Material>();
  }
  return *_ownMaterial;
}

}  // namespace engine
