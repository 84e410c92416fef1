// The drawing of one rope or belt: a textured line through an ordered list of links and a
// soft shadow line below and behind it. A plain object, not a component: the connection that
// made it calls Update each frame and Destroy when the drawing goes.
// Depends on: the scene core, LineRenderer.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"

namespace mechanova {

// The links of a connection in drawing order. Shared between a connection and its renderers
// (the renderers see the list the connection had when they were made).
using ChainList = std::vector<engine::Handle<engine::Transform>>;
using SharedChainList = std::shared_ptr<ChainList>;

class ConnectionRenderer {
 public:
  // Where the shadow lies against the line: right, down and one unit further from the camera.
  static constexpr glm::vec3 kShadowOffset{0.1f, -0.1f, 1.0f};
  // Texture repeats per world unit of end-to-end span in the construction form.
  static constexpr float kEditTilingPerUnit = 8.0f;
  static constexpr float kTilingAcross = 0.95f;
  // Above the parts (a picked-up part climbs by 4 a time), the shadow just under the line.
  static constexpr int kLineSortingOrder = 40;
  static constexpr int kShadowSortingOrder = 39;

  // `width` of 0 or less: the width of the first link's renderer bounds.
  ConnectionRenderer(engine::Transform& container, SharedChainList chains,
                     std::shared_ptr<engine::Material> chainMaterial,
                     std::shared_ptr<engine::Material> shadowMaterial, float width,
                     bool isEditMode);

  void Update();
  void Destroy();

  engine::LineRenderer* Line() const { return _lineRend.Get(); }
  engine::LineRenderer* ShadowLine() const { return _shadowlineRend.Get(); }
  const SharedChainList& Chains() const { return _chains; }
  bool IsEditMode() const { return _isEditMode; }

 private:
  engine::Handle<engine::LineRenderer> _lineRend;
  engine::Handle<engine::LineRenderer> _shadowlineRend;
  engine::Handle<engine::GameObject> _rendererContainer;
  engine::Handle<engine::GameObject> _shadowRendererContainer;
  SharedChainList _chains;
  bool _isEditMode;
};

}  // namespace mechanova
