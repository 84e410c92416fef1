/*
 * Creates scene objects, finds them by name or tag, switches them on and off, moves them between
 * scenes and takes them down. Create hands the new object to its scene, which owns it from then
 * on. An activation change starts from the parent's state and travels down the tree, running
 * component callbacks, while _busy marks the objects it is passing through. An undelayed Destroy
 * marks its target and queues its id on the scene; DestroyImmediate removes at once, but falls
 * back to that queue when the object, an ancestor or a descendant is busy.
 */
#include "engine/scene/GameObject.h"

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Time.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene)
    : _name(std::move(name)), _scene(&scene), _transform(std::make_unique<Transform>(*this)) {}

GameObject::~GameObject() {
  // Components go before the transform they may still read in their destructors.
  _components.clear();
  _transform.reset();
}

GameObject* GameObject::Create(std::string name, Scene* scene) {
  Scene& target = scene ? *scene : SceneManager::GetActiveScene();
  auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), target));
  return &target.Adopt(std::move(object));
}

namespace {

// Walks each root's tree depth first with its own stack, parents before children. For "A/B/C" it
// looks for an object named "A", then asks that transform for "B/C"; a slash in a tag has no
// special meaning.
GameObject* FindIn(Scene& scene, std::string_view name, bool byTag) {
  std::string_view first = name;
  std::string_view rest;
  if (!byTag) {
    size_t slash = name.find('/');
    if (slash != std::string_view::npos) {
      first = name.substr(0, slash);
      rest = name.substr(slash + 1);
    }
  }
  for (GameObject* root : scene.GetRootGameObjects()) {
    std::vector<Transform*> stack{&root->GetTransform()};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      GameObject& go = t->GetGameObject();
      // Leaving before the children are pushed skips the whole subtree, so nothing below an
      // inactive or dying object is found.
      if (!go.ActiveInHierarchy() || go.IsPendingDestruction()) continue;
      bool match = byTag ? go.CompareTag(name) : go.Name() == first;
      if (match) {
        if (rest.empty()) return &go;
        // A miss below this match does not end the search: another object of the same name may
        // still have the path.
        if (Transform* found = t->Find(rest)) {
          if (found->GetGameObject().ActiveInHierarchy()) return &found->GetGameObject();
        }
      }
      const auto children = t->Children();
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
  }
  return nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view name) {
  for (Scene* scene : SceneManager::LoadedScenes()) {
    if (GameObject* found = FindIn(*scene, name, false)) return found;
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (Scene* scene : SceneManager::LoadedScenes()) {
    if (GameObject* found = FindIn(*scene, tag, true)) return found;
  }
  return nullptr;
}

bool GameObject::IsDestroying() const {
  for (const Transform* t = _transform.get(); t; t = t->Parent()) {
    if (t->GetGameObject()._destroying) return true;
  }
  return false;
}

// The direct path of DestroyImmediate sets only _destroying, which satisfies IsDestroying but not
// this check.
bool GameObject::IsPendingDestruction() const {
  for (const Transform* t = _transform.get(); t; t = t->Parent()) {
    if (t->GetGameObject()._pendingDestroy) return true;
  }
  return false;
}

bool IsDestroyedOrDying(ObjectId id) {
  Object* object = Object::Find(id);
  if (!object) return true;
  if (auto* go = dynamic_cast<GameObject*>(object)) return go->IsDestroying();
  if (auto* c = dynamic_cast<Component*>(object)) return c->IsDestroying();
  if (auto* t = dynamic_cast<Transform*>(object)) return t->GetGameObject().IsDestroying();
  return false;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Warning("Layer out of range for " + _name + ": " + std::to_string(layer));
    return;
  }
  _layer = layer;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c._gameObject = this;
  _components.push_back(std::move(component));
  _scene->Register(c);
  if (_activeInHierarchy && !_scene->IsConstructing()) {
    c.CallAwake();
    // Awake may have disabled the component, switched the object off or destroyed the component,
    // so the state is read afresh.
    if (c._enabled && _activeInHierarchy && !c._destroyed) c.CallEnable();
  }
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  Transform* parent = _transform->Parent();
  // Under an inactive parent, switching on changes nothing yet: false && true is still false,
  // RefreshActive returns early, and the new _activeSelf counts once the parent comes on.
  RefreshActive(parent ? parent->GetGameObject()._activeInHierarchy : true);
}

void GameObject::OnParentChanged(bool /*wasActiveInHierarchy*/) {
  Transform* parent = _transform->Parent();
  RefreshActive(parent ? parent->GetGameObject()._activeInHierarchy : true);
}

void GameObject::RefreshActive(bool parentActive) {
  bool now = parentActive && _activeSelf;
  // Apart from their own flags, children depend on this value alone, so an unchanged result means
  // the subtree needs no visit.
  if (now == _activeInHierarchy) return;
  _activeInHierarchy = now;
  // While this runs, DestroyImmediate of this object or its relatives waits for the frame's end.
  ++_busy;
  bool callbacks = !_scene->IsConstructing();
  if (callbacks) {
    // Index loop: a callback may add components to this object.
    for (size_t i = 0; i < _components.size(); ++i) {
      Component& c = *_components[i];
      if (c._destroyed) continue;
      if (now) {
        if (!_activeInHierarchy) break;  // a callback switched us off again
        c.CallAwake();
        if (c._enabled && _activeInHierarchy) c.CallEnable();
      } else {
        c.CallDisable();
        Scheduler::Get().StopAll(c);
      }
    }
  }
  // Handles, because the callbacks above and those of earlier children may destroy or move a
  // child; Get then yields null or the parent test fails, and the child is skipped.
  std::vector<Handle<Transform>> children(_transform->_children.begin(),
                                          _transform->_children.end());
  for (const auto& child : children) {
    Transform* t = child.Get();
    if (t && t->Parent() == _transform.get()) t->GetGameObject().RefreshActive(_activeInHierarchy);
  }
  --_busy;
}

// Looks up and down the tree but not sideways: a busy sibling does not count.
bool GameObject::IsBusy() {
  for (Transform* t = &GetTransform(); t; t = t->Parent()) {
    if (t->GetGameObject()._busy > 0) return true;
  }
  std::vector<GameObject*> subtree;
  CollectSubtree(subtree);
  for (GameObject* go : subtree) {
    if (go->_busy > 0) return true;
  }
  return false;
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
  out.push_back(this);
  for (Transform* child : _transform->_children) child->GetGameObject().CollectSubtree(out);
}

void GameObject::MoveToScene(Scene& scene) {
  if (_scene == &scene) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(subtree);
  for (GameObject* go : subtree) {
    Scene& from = *go->_scene;
    std::unique_ptr<GameObject> owned = from.Release(*go);
    for (auto& c : go->_components) {
      from.Unregister(*c);
      scene.Register(*c);
    }
    go->_scene = &scene;
    scene.Adopt(std::move(owned));
  }
}

void Destroy(GameObject* object, float delay) {
  if (!object || object->_destroying) return;
  Scene& scene = *object->_scene;
  if (delay > 0.0f) {
    // No mark is set yet, so the object stays findable and a later undelayed Destroy still acts.
    // At time 12 with a delay of 1.5 the entry is due at 13.5; it holds an id rather than a
    // pointer, since the object may be gone by then.
    scene._delayed.push_back({object->GetInstanceID(), Time::GetTime() + delay});
    return;
  }
  object->_destroying = true;
  object->_pendingDestroy = true;
  scene._pendingObjects.push_back(object->GetInstanceID());
}

void Destroy(Component* component, float delay) {
  if (!component || component->_destroying) return;
  Scene& scene = component->GetGameObject().GetScene();
  if (delay > 0.0f) {
    scene._delayed.push_back({component->GetInstanceID(), Time::GetTime() + delay});
    return;
  }
  component->_destroying = true;
  component->_pendingDestroy = true;
  scene._pendingComponents.push_back(component->GetInstanceID());
}

void DestroyImmediate(GameObject* object) {
  if (!object || object->_destroying) return;
  if (object->IsBusy()) {
    // Its components (or a relative's) are being called right now; freeing them under the
    // caller would pull the floor from under it.
    Log::Warning("DestroyImmediate of " + object->Name() + " inside its own activation change " +
                 "waits for the end of the frame");
    // Called before _destroying is set here, since Destroy ignores an object that already has it.
    Destroy(object);
    return;
  }
  object->_destroying = true;
  object->_scene->DestroyNow(*object);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  Transform* root = object->GetTransform().Root();
  if (root != &object->GetTransform()) {
    Log::Warning("DontDestroyOnLoad works on root objects; moving the root of " + object->Name());
  }
  // The whole tree goes along, so passing a child also moves its siblings.
  root->GetGameObject().MoveToScene(SceneManager::PersistentScene());
}

}  // namespace engine
