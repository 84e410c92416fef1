/*
 * Keeps a scene's objects and components in two arrays and runs the components' callbacks and
 * teardown over them. Each object and component remembers its own index, so removal only nulls the
 * slot and sets _dirty; Compact closes the gaps once no walk is under way. Queued destruction is
 * held as ids, which FlushDestroyed looks up and hands to DestroyNow, so a target that is already
 * gone is simply not found. The Run methods share Walk, which follows _schedule while some
 * component has a non-zero execution order.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/Scheduler.h"
#include "engine/scene/Time.h"

namespace engine {

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() {
  DestroyAll();
  // Systems last: components still talk to them (a collider to its world) while dying.
  _systems.clear();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& object : _objects) {
    if (object && !object->GetTransform().Parent() && !object->_pendingDestroy) {
      roots.push_back(object.get());
    }
  }
  return roots;
}

// Unlike GetRootGameObjects, this keeps roots already marked for destruction, because DestroyAll
// has to reach them too.
std::vector<GameObject*> Scene::AllRoots() const {
  std::vector<GameObject*> roots;
  for (const auto& object : _objects) {
    if (object && !object->GetTransform().Parent()) roots.push_back(object.get());
  }
  return roots;
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object) {
  GameObject& ref = *object;
  ref._scene = this;
  ref._sceneIndex = _objects.size();
  _objects.push_back(std::move(object));
  // Only roots are noted: EndConstruction reaches their children through the subtree. The id is
  // kept instead of a pointer because the object may be gone by then.
  if (_constructionDepth > 0 && !ref.GetTransform().Parent()) {
    _constructed.push_back(ref.GetInstanceID());
  }
  return ref;
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
  size_t index = object._sceneIndex;
  // Null is returned when the slot no longer holds this object, so a second release does nothing.
  if (index >= _objects.size() || _objects[index].get() != &object) return nullptr;
  _dirty = true;
  return std::move(_objects[index]);
}

void Scene::Unregister(Component& component) {
  size_t index = component._sceneSlot;
  // The identity check makes a repeated call harmless and keeps _orderedCount from being lowered
  // twice for one component.
  if (index < _components.size() && _components[index] == &component) {
    _components[index] = nullptr;
    if (component._executionOrder != 0) --_orderedCount;
    _dirty = true;
  }
}

// Begin and End calls nest, and only the outermost End wakes anything. The list is swapped out
// first, so objects built by an Awake callback collect in a fresh one.
void Scene::EndConstruction() {
  if (_constructionDepth == 0 || --_constructionDepth > 0) return;
  std::vector<ObjectId> roots;
  roots.swap(_constructed);
  for (ObjectId id : roots) {
    auto* root = static_cast<GameObject*>(Object::Find(id));
    if (!root) continue;
    std::vector<GameObject*> subtree;
    root->CollectSubtree(subtree);
    // An Awake may destroy objects later in the list, so each is looked up again through its
    // handle.
    std::vector<Handle<GameObject>> handles(subtree.begin(), subtree.end());
    for (auto& handle : handles) {
      GameObject* go = handle.Get();
      if (!go || !go->ActiveInHierarchy()) continue;
      // The size is read anew on each turn because Awake may add components to the same object.
      for (size_t i = 0; i < go->_components.size(); ++i) {
        Component& c = *go->_components[i];
        if (c._destroyed || !go->ActiveInHierarchy()) continue;
        c.CallAwake();
        // Awake may have disabled the component or deactivated its object, hence the second check.
        if (c._enabled && go->ActiveInHierarchy()) c.CallEnable();
      }
    }
  }
}

// Newcomers are included, so a component created by another's Start can get its own Start in the
// same walk. The update walks leave newcomers out and skip whatever has not started.
void Scene::RunStarts() {
  Walk(
      [](Component* c) {
        if (!c->_startCalled && c->_awakeCalled && c->IsActiveAndEnabled()) c->CallStart();
      },
      true);
}

void Scene::RunFixedUpdate() {
  Walk(
      [](Component* c) {
        if (c->_startCalled && c->IsActiveAndEnabled()) c->FixedUpdate();
      },
      false);
}

void Scene::RunUpdate() {
  Walk(
      [](Component* c) {
        if (c->_startCalled && c->IsActiveAndEnabled()) c->Update();
      },
      false);
}

void Scene::RunLateUpdate() {
  Walk(
      [](Component* c) {
        if (c->_startCalled && c->IsActiveAndEnabled()) c->LateUpdate();
      },
      false);
}

// Counts components with a non-zero order: 0 to 5 adds one, 5 to -3 leaves the count alone, 5 to 0
// takes one off. At zero, Walk goes straight through _components.
void Scene::ExecutionOrderChanged(int from, int to) {
  if (from != 0) --_orderedCount;
  if (to != 0) ++_orderedCount;
  _scheduleDirty = true;
}

void Scene::RebuildSchedule() {
  _schedule.clear();
  for (size_t i = 0; i < _components.size(); ++i) {
    if (_components[i]) _schedule.push_back(static_cast<uint32_t>(i));
  }
  // The sort must be stable so that equal orders keep creation order. Orders 0, -10, 0, 5 in slots
  // 0 to 3 give the schedule 1, 0, 2, 3, and slots from 4 on count as newcomers.
  std::stable_sort(_schedule.begin(), _schedule.end(), [this](uint32_t a, uint32_t b) {
    return _components[a]->_executionOrder < _components[b]->_executionOrder;
  });
  _scheduledUpTo = _components.size();
  _scheduleDirty = false;
}

void Scene::RunSystemsFixed(float seconds) {
  // Indexed because a step may create a system through GetSystem, which can reallocate the vector.
  for (size_t i = 0; i < _systems.size(); ++i) _systems[i].second->FixedStep(seconds);
}

void Scene::RunSystemsLate() {
  for (size_t i = 0; i < _systems.size(); ++i) _systems[i].second->LateFrame();
}

void Scene::RunDelayedDestroys() {
  if (_delayed.empty()) return;
  double now = Time::GetTime();
  std::vector<Delayed> due;
  // Due entries leave _delayed before any Destroy runs, so the loop below never works on a list
  // that is being changed. An entry for 5.0 is due once game time reaches 5.0.
  std::erase_if(_delayed, [&](const Delayed& d) {
    if (d.at > now) return false;
    due.push_back(d);
    return true;
  });
  for (const Delayed& d : due) {
    Object* target = Object::Find(d.id);
    if (auto* go = dynamic_cast<GameObject*>(target)) {
      Destroy(go);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
      Destroy(c);
    }
  }
}

void Scene::FlushDestroyed() {
  // OnDestroy may destroy more; keep going until nothing is queued.
  while (!_pendingObjects.empty() || !_pendingComponents.empty()) {
    std::vector<ObjectId> components;
    components.swap(_pendingComponents);
    for (ObjectId id : components) {
      if (auto* c = static_cast<Component*>(Object::Find(id))) {
        // The component's object may have moved to another scene since the request. Its slot index
        // belongs to the scene it is in now, so that scene must do the teardown.
        if (&c->GetGameObject().GetScene() == this) {
          DestroyNow(*c);
        } else {
          c->GetGameObject().GetScene().DestroyNow(*c);
        }
      }
    }
    std::vector<ObjectId> objects;
    objects.swap(_pendingObjects);
    for (ObjectId id : objects) {
      if (auto* go = static_cast<GameObject*>(Object::Find(id))) go->GetScene().DestroyNow(*go);
    }
  }
}

void Scene::DestroyNow(Component& component) {
  GameObject& owner = component.GetGameObject();
  component._destroying = true;
  component._pendingDestroy = false;  // its own callbacks see it as it is
  component.CallDisable();
  Scheduler::Get().StopAll(component);
  component.CallDestroy();
  Unregister(component);
  auto& list = owner._components;
  for (auto& slot : list) {
    if (slot.get() == &component) {
      // Ownership moves to a local first, so the destructor runs only after the owner's list has
      // been closed up.
      std::unique_ptr<Component> dying = std::move(slot);
      list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
      return;  // `dying` goes here
    }
  }
}

// Tears down in passes over the whole subtree: every component is disabled and its routines
// stopped before the first OnDestroy runs, and memory is freed last. Callbacks can therefore still
// reach their siblings and children. Handles are used because a callback may destroy part of the
// subtree itself.
void Scene::DestroyNow(GameObject& object) {
  std::vector<GameObject*> subtree;
  object.CollectSubtree(subtree);
  std::vector<Handle<GameObject>> handles(subtree.begin(), subtree.end());
  // Once the teardown begins the dying objects are visible again to their own callbacks.
  for (auto& h : handles) {
    if (GameObject* go = h.Get()) {
      go->_destroying = true;
      go->_pendingDestroy = false;
      for (auto& c : go->_components) c->_pendingDestroy = false;
    }
  }
  for (auto& h : handles) {
    GameObject* go = h.Get();
    if (!go) continue;
    for (size_t i = 0; i < go->_components.size(); ++i) {
      Component& c = *go->_components[i];
      c._destroying = true;
      c.CallDisable();
      Scheduler::Get().StopAll(c);
    }
  }
  for (auto& h : handles) {
    GameObject* go = h.Get();
    if (!go) continue;
    for (size_t i = 0; i < go->_components.size(); ++i) go->_components[i]->CallDestroy();
  }
  GameObject* root = handles.front().Get();
  if (!root) return;
  root->GetTransform().DetachFromParent();
  // Children first, so no object outlives its parent even for a moment.
  for (auto it = handles.rbegin(); it != handles.rend(); ++it) {
    GameObject* go = it->Get();
    if (!go) continue;
    Scene& owner = *go->_scene;
    // Components leave the registry before their object is freed, otherwise _components would keep
    // dangling pointers.
    for (auto& c : go->_components) owner.Unregister(*c);
    go->GetTransform().DetachFromParent();
    std::unique_ptr<GameObject> dying = owner.Release(*go);
  }
}

void Scene::DestroyAll() {
  for (auto* root : AllRoots()) {
    root->_destroying = true;
    _pendingObjects.push_back(root->GetInstanceID());
  }
  FlushDestroyed();
  // Anything an OnDestroy created while the scene was going away goes too.
  while (!_objects.empty()) {
    // Released objects leave null slots that still count in the size, so they are removed before
    // the emptiness test.
    Compact();
    auto roots = AllRoots();
    if (roots.empty()) break;
    for (auto* root : roots) DestroyNow(*root);
  }
  Compact();
}

void Scene::Compact() {
  // A walk holds slot indices, so nothing may move until it ends; _dirty stays set for a later
  // call.
  if (_walking > 0 || !_dirty) return;
  std::erase(_objects, nullptr);
  std::erase(_components, nullptr);
  for (size_t i = 0; i < _objects.size(); ++i) _objects[i]->_sceneIndex = i;
  for (size_t i = 0; i < _components.size(); ++i) _components[i]->_sceneSlot = i;
  _dirty = false;
  // The schedule stores slot numbers, which have just shifted: with slot 1 empty, the component in
  // slot 2 is now in slot 1.
  _scheduleDirty = true;
}

}  // namespace engine
