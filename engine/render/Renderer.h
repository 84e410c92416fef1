// The base of everything a camera draws: sprites, lines, particles, and the UI toolkit's
// widgets. A derived class implements Draw with the helpers of RenderContext (world
// coordinates in, the camera's projection applied) and reports its world bounds.
// Renderers register themselves while they exist; a camera draws those that are enabled on
// an active object whose layer it sees, by sortingOrder, then by z (further first).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderContext;

class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  // Higher draws later (over lower). Ties are broken by z, then by creation order.
  int sortingOrder = 0;

  virtual void Draw(RenderContext& context) = 0;
  // What it covers in world units; by default an empty box at the object's position.
  virtual Bounds GetBounds() const;
  // The z used for ordering among equal sorting orders: the object's world z by default.
  virtual float SortDepth() const;

  // The material shared with other renderers (null: the default look).
  const std::shared_ptr<Material>& SharedMaterial() const { return _sharedMaterial; }
  // Sets the shared material and drops this renderer's own copy.
  void SetSharedMaterial(std::shared_ptr<Material> material);
  void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
  // This renderer's own material: a copy of the shared one (or a fresh default) made on the
  // first call; changing it changes this renderer only.
  Material& GetMaterial();
  // What Draw should use: the own copy, else the shared one; may be null.
  const Material* DrawMaterial() const {
    return _ownMaterial ? _ownMaterial.get() : _sharedMaterial.get();
  }

  // Every renderer that exists, in creation order (enabled or not). One that goes while the
  // list is being walked leaves a null entry there: walkers skip nulls.
  static const std::vector<Renderer*>& All();
  uint64_t Serial() const { return _serial; }

 private:
  std::shared_ptr<Material> _sharedMaterial;
  std::shared_ptr<Material> _ownMaterial;
  uint64_t _serial;
};

}  // namespace engine
