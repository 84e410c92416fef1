// A scene: the objects it owns and the per-scene systems (the physics world, for one) that
// step with it. Structural changes made while the scene is being walked are queued and
// applied at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class Scene;

// A per-scene service stepped by the frame loop (the physics world is one).
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // After every component's FixedUpdate of one physics step.
  virtual void FixedStep(float /*seconds*/) {}
  // Once a frame, before end-of-frame destruction.
  virtual void LateFrame() {}
};

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return _name; }
  // Root objects, leaving out those marked for destruction.
  std::vector<GameObject*> GetRootGameObjects() const;
  size_t ObjectCount() const { return _objects.size(); }

  // The system of type T of this scene, created on first use.
  template <class T>
  T& GetSystem() {
    for (auto& [type, system] : _systems) {
      if (type == std::type_index(typeid(T))) return static_cast<T&>(*system);
    }
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    _systems.emplace_back(std::type_index(typeid(T)), std::move(made));
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    for (auto& [type, system] : _systems) {
      if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
    }
    return nullptr;
  }

  // Every live component of type T in this scene, in creation order; those marked for
  // destruction (or on objects marked so) are left out.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : _components) {
      if (!c || c->_destroyed) continue;
      if (!includeInactive && !c->GetGameObject().ActiveInHierarchy()) continue;
      auto* t = dynamic_cast<T*>(c);
      if (t && !c->IsPendingDestruction()) out.push_back(t);
    }
    return out;
  }

  // While constructing, new components wait for Awake until the whole hierarchy exists.
  void BeginConstruction() { ++_constructionDepth; }
  void EndConstruction();
  bool IsConstructing() const { return _constructionDepth > 0; }

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneLoop;
  friend class SceneManager;
  friend void Destroy(GameObject*, float);
  friend void Destroy(Component*, float);
  friend void DestroyImmediate(GameObject*);

  std::vector<GameObject*> AllRoots() const;
  GameObject& Adopt(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> Release(GameObject& object);
  void Register(Component& component) {
    component._sceneSlot = _components.size();
    _components.push_back(&component);
    if (component._executionOrder != 0) ++_orderedCount;
    _scheduleDirty = true;
  }
  void Unregister(Component& component);
  bool IsRegistered(const Component& component) const {
    return component._sceneSlot < _components.size() &&
           _components[component._sceneSlot] == &component;
  }
  void ExecutionOrderChanged(int from, int to);
  // Calls `visit` for each registered component in execution order. Components registered
  // during the walk are visited after the rest (in creation order) only when `newcomers` is
  // set.
  template <class F>
  void Walk(F&& visit, bool newcomers);
  void RebuildSchedule();

  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void RunSystemsFixed(float seconds);
  void RunSystemsLate();
  void RunDelayedDestroys();
  // Applies every queued destruction, including those queued by OnDestroy callbacks.
  void FlushDestroyed();
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);
  void DestroyAll();
  void Compact();

  std::string _name;
  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<Component*> _components;
  std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> _systems;
  std::vector<ObjectId> _pendingObjects;
  std::vector<ObjectId> _pendingComponents;
  struct Delayed {
    ObjectId id;
    double at;
  };
  std::vector<Delayed> _delayed;
  std::vector<ObjectId> _constructed;
  int _constructionDepth = 0;
  int _walking = 0;  // >0 while a loop walks _components
  // Slots of _components in execution order, kept only while some component has a non-zero
  // order; the slots from _scheduledUpTo on were registered since it was built.
  std::vector<uint32_t> _schedule;
  size_t _scheduledUpTo = 0;
  size_t _orderedCount = 0;
  bool _scheduleDirty = true;
  bool _dirty = false;
};

template <class F>
void Scene::Walk(F&& visit, bool newcomers) {
  ++_walking;
  size_t start = 0;
  if (_orderedCount > 0) {
    // A nested walk keeps the order of the walk it is inside.
    if (_scheduleDirty && _walking == 1) RebuildSchedule();
    for (size_t i = 0; i < _schedule.size(); ++i) {
      if (Component* c = _components[_schedule[i]]) visit(c);
    }
    start = _scheduledUpTo;
  }
  size_t count = _components.size();
  for (size_t i = start; i < (newcomers ? _components.size() : count); ++i) {
    if (Component* c = _components[i]) visit(c);
  }
  --_walking;
}

}  // namespace engine
