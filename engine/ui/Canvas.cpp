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
  GameObject& object = t.gameObject();
  if (!object.activeInHierarchy()) return;
  for (auto* group : object.GetComponents<CanvasGroup>()) {
    if (!group->enabled()) continue;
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
    if (c->isActiveAndEnabled() && c->camera()) canvases.push_back(c);
  }
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
    return a->camera()->depth > b->camera()->depth;
  });
  return canvases;
}

void ForEachGroup(const GameObject& object, const std::function<bool(CanvasGroup&)>& visit) {
  for (const Transform* t = &object.transform(); t; t = t->Parent()) {
    for (auto* group : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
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

Camera* Canvas::camera() const {
  return gameObject().GetComponent<Camera>();
}

void Canvas::Awake() {
  if (!camera()) {
    auto* cam = gameObject().AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::Depth;
  }
  Sync();
}

void Canvas::Sync() {
  Camera* cam = camera();
  if (!cam) return;
  cam->orthographicSize = std::max(1, referenceHeight) * 0.5f;
  cam->depth = cameraDepth;
  int layer = gameObject().layer();
  cam->cullingMask = 1u << layer;
  int order = sortingOrder * 100000;
  Walk(transform(), true, [&](GameObject& object, bool) {
    if (object.layer() != layer) object.SetLayer(layer);
    for (Graphic* g : object.GetComponents<Graphic>()) g->sortingOrder = order++;
  });
}

void Canvas::SyncAll() {
  for (Canvas* c : Canvas::All()) {
    if (c->isActiveAndEnabled()) c->Sync();
  }
}

GameObject* Canvas::Raycast(const glm::vec2& screen, Camera** through) {
  for (Canvas* canvas : CanvasesTopFirst()) {
    Camera* cam = canvas->camera();
    if (!cam->isActiveAndEnabled()) continue;
    glm::vec3 world = cam->ScreenToWorldPoint({screen, 0.0f});
    GameObject* top = nullptr;
    Walk(canvas->transform(), true, [&](GameObject& object, bool blocks) {
      if (!blocks) return;
      for (Graphic* g : object.GetComponents<Graphic>()) {
        if (g->isActiveAndEnabled() && g->raycastTarget && g->ContainsWorldPoint(world)) {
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
