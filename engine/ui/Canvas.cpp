/*
 * Two walks over the transform tree do the work here. One goes down from a canvas, carrying the
 * groups' touch blocking with it, and serves both drawing order and hit testing, so the graphic
 * numbered last is also the one a touch finds. The other climbs from an object to combine the
 * groups above it. Canvases enter a shared list when constructed and leave it when destroyed, and
 * syncing rewrites camera, layers and order from the canvas's fields.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// Depth-first in hierarchy order (what draws later comes later), active objects only.
template <class F>
void Walk(Transform& t, bool blocks, F&& visit) {
  GameObject& object = t.GetGameObject();
  // An inactive object hides its whole subtree, so its layers and orders stay stale until a sync
  // after it is activated.
  if (!object.ActiveInHierarchy()) return;
  for (auto* group : object.GetComponents<CanvasGroup>()) {
    if (!group->Enabled()) continue;
    // Resetting comes before this group's own flag: under a parent that blocks nothing, an
    // ignoring group with blocksRaycasts true turns blocking back on.
    if (group->ignoreParentGroups) blocks = true;
    blocks = blocks && group->blocksRaycasts;
  }
  visit(object, blocks);
  for (Transform* child : t.Children()) Walk(*child, blocks, visit);
}

std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> all;
  return all;
}

std::vector<Canvas*> CanvasesTopFirst() {
  std::vector<Canvas*> canvases;
  for (Canvas* c : Canvas::All()) {
    if (c->IsActiveAndEnabled() && c->GetCamera()) canvases.push_back(c);
  }
  // Canvases equal in both keys stay in creation order.
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
    return a->GetCamera()->depth > b->GetCamera()->depth;
  });
  return canvases;
}

void ForEachGroup(const GameObject& object, const std::function<bool(CanvasGroup&)>& visit) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    for (auto* group : t->GetGameObject().GetComponents<CanvasGroup>()) {
      if (!group->Enabled()) continue;
      // An ignoring group still counts itself before the climb ends: alpha 0.5 under a parent of
      // 0.8 gives 0.4, or 0.5 if the inner group ignores parents.
      if (!visit(*group) || group->ignoreParentGroups) return;
    }
  }
}

}  // namespace

Canvas::Canvas() {
  Registry().push_back(this);
}

Canvas::~Canvas() {
  std::erase(Registry(), this);
}

const std::vector<Canvas*>& Canvas::All() {
  return Registry();
}

Camera* Canvas::GetCamera() const {
  return GetGameObject().GetComponent<Camera>();
}

void Canvas::Awake() {
  if (!GetCamera()) {
    auto* cam = GetGameObject().AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::Depth;
  }
  Sync();
}

void Canvas::Sync() {
  Camera* cam = GetCamera();
  if (!cam) return;
  // Half the height, so 1080 gives 540; the floor of 1 keeps a zero or negative height from
  // collapsing the view.
  cam->orthographicSize = std::max(1, referenceHeight) * 0.5f;
  cam->depth = cameraDepth;
  int layer = GetGameObject().Layer();
  cam->cullingMask = 1u << layer;
  // Sorting order 2 numbers its graphics 200000, 200001 and so on, leaving 100000 numbers before
  // the next canvas's range.
  int order = sortingOrder * 100000;
  Walk(GetTransform(), true, [&](GameObject& object, bool) {
    if (object.Layer() != layer) object.SetLayer(layer);
    for (Graphic* g : object.GetComponents<Graphic>()) g->sortingOrder = order++;
  });
}

void Canvas::SyncAll() {
  for (Canvas* c : Canvas::All()) {
    if (c->IsActiveAndEnabled()) c->Sync();
  }
}

GameObject* Canvas::Raycast(const glm::vec2& screen, Camera** through) {
  for (Canvas* canvas : CanvasesTopFirst()) {
    Camera* cam = canvas->GetCamera();
    if (!cam->IsActiveAndEnabled()) continue;
    glm::vec3 world = cam->ScreenToWorldPoint({screen, 0.0f});
    GameObject* top = nullptr;
    Walk(canvas->GetTransform(), true, [&](GameObject& object, bool blocks) {
      if (!blocks) return;
      for (Graphic* g : object.GetComponents<Graphic>()) {
        if (g->IsActiveAndEnabled() && g->raycastTarget && g->ContainsWorldPoint(world)) {
          // Overwritten by later hits, because later graphics draw on top.
          top = &object;
        }
      }
    });
    if (top) {
      if (through) *through = cam;
      return top;
    }
  }
  return nullptr;
}

float CanvasGroup::AlphaAt(const GameObject& object) {
  float alpha = 1.0f;
  ForEachGroup(object, [&](CanvasGroup& g) {
    alpha *= g.alpha;
    return true;
  });
  return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
  bool interactable = true;
  ForEachGroup(object, [&](CanvasGroup& g) {
    interactable = interactable && g.interactable;
    // One false settles the answer, so the climb stops there.
    return interactable;
  });
  return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
  bool blocks = true;
  ForEachGroup(object, [&](CanvasGroup& g) {
    blocks = blocks && g.blocksRaycasts;
    return blocks;
  });
  return blocks;
}

}  // namespace engine
