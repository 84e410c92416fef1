/*
 * Draws a chain of links as one textured line, plus a second, offset line as its shadow. The
 * constructor creates two child objects under the container and sets up their line renderers,
 * hidden at first. Each Update copies the links' positions into both lines and then shows them.
 * Destroy removes both objects and clears the handles, after which Update does nothing.
 */
#include "src/connections/ConnectionRenderer.h"

#include <glm/gtx/norm.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/Renderer.h"

namespace mechanova {

namespace {

// The child is created in the container's own scene before being attached to it.
engine::GameObject* MakeChild(engine::Transform& container, const char* name) {
  engine::GameObject* object =
      engine::GameObject::Create(name, &container.GetGameObject().GetScene());
  object->GetTransform().SetParent(&container, false);
  return object;
}

}  // namespace

// A null list is replaced by an empty one, so the other methods can use _chains without a null
// check.
ConnectionRenderer::ConnectionRenderer(engine::Transform& container, SharedChainList chains,
                                       std::shared_ptr<engine::Material> chainMaterial,
                                       std::shared_ptr<engine::Material> shadowMaterial,
                                       float width, bool isEditMode)
    : _chains(chains ? std::move(chains) : std::make_shared<ChainList>()), _isEditMode(isEditMode) {
  engine::GameObject* lineObject = MakeChild(container, "Line Renderer");
  engine::GameObject* shadowObject = MakeChild(container, "Shadow Line Renderer");
  _rendererContainer = lineObject;
  _shadowRendererContainer = shadowObject;
  // With no links the two child objects exist but carry no line renderer. Update then returns
  // early, and Destroy still removes both.
  if (_chains->empty()) return;

  auto* line = lineObject->AddComponent<engine::LineRenderer>();
  auto* shadow = shadowObject->AddComponent<engine::LineRenderer>();
  line->SetSharedMaterial(std::move(chainMaterial));
  shadow->SetSharedMaterial(std::move(shadowMaterial));
  line->sortingOrder = kLineSortingOrder;
  shadow->sortingOrder = kShadowSortingOrder;
  // The point count is fixed here while Update writes one point per list entry, so the shared list
  // must not grow during this drawing's life.
  const int count = static_cast<int>(_chains->size());
  line->SetPositionCount(count);
  shadow->SetPositionCount(count);
  if (!_isEditMode) {
    // One texture repeat per link, so the weave moves with the links as the belt runs.
    line->GetMaterial().mainTextureScale = {static_cast<float>(count), kTilingAcross};
  }
  // A width of zero or less means: measure it from the first link's horizontal bounds. If that
  // link or its renderer is absent, the width stays 0.
  if (width <= 0.0f) {
    engine::Transform* first = (*_chains)[0].Get();
    auto* renderer = first ? first->GetGameObject().GetComponent<engine::Renderer>() : nullptr;
    width = renderer ? renderer->GetBounds().Size().x : 0.0f;
  }
  line->SetWidth(width);
  shadow->SetWidth(width);
  // Nothing shows before the first update has put the points where the links are.
  line->SetEnabled(false);
  shadow->SetEnabled(false);
  _lineRend = line;
  _shadowlineRend = shadow;
}

void ConnectionRenderer::Update() {
  engine::LineRenderer* line = _lineRend.Get();
  engine::LineRenderer* shadow = _shadowlineRend.Get();
  if (!line || _chains->empty()) return;
  const ChainList& chains = *_chains;
  // In edit mode the texture repeats follow the straight distance between the first and last link,
  // not the link count, so they are recomputed on every update as the ends move. Depth is left out
  // of the distance.
  if (_isEditMode) {
    engine::Transform* first = chains.front().Get();
    engine::Transform* last = chains.back().Get();
    if (first && last) {
      float span = glm::length(glm::vec2(last->Position()) - glm::vec2(first->Position()));
      line->GetMaterial().mainTextureScale = {span * kEditTilingPerUnit, kTilingAcross};
    }
  }
  for (size_t i = 0; i < chains.size(); ++i) {
    engine::Transform* link = chains[i].Get();
    if (!link) continue;  // a link destroyed under a live drawing keeps its last point
    glm::vec3 at = link->Position();
    line->SetPosition(static_cast<int>(i), at);
    // The shadow follows the same points, shifted by a constant offset, so it keeps the line's
    // shape.
    if (shadow) shadow->SetPosition(static_cast<int>(i), at + kShadowOffset);
  }
  // Comes after the loop so that the first visible frame already has real positions.
  if (!line->Enabled()) {
    line->SetEnabled(true);
    if (shadow) shadow->SetEnabled(true);
  }
}

// May be called twice: the handles are empty after the first call, so the second finds nothing to
// remove.
void ConnectionRenderer::Destroy() {
  for (auto* object : {_rendererContainer.Get(), _shadowRendererContainer.Get()}) {
    if (!object) continue;
    object->SetActive(false);  // gone from the picture at once, freed at the frame's end
    engine::Destroy(object);
  }
  // The objects live on until the frame's end, so the handles are cleared now to keep a later
  // Update from writing to a line that is going away.
  _rendererContainer.Reset();
  _shadowRendererContainer.Reset();
  _lineRend.Reset();
  _shadowlineRend.Reset();
}

}  // namespace mechanova
