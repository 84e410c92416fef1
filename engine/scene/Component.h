// Behaviour attached to a scene object. The engine calls, in this order over an object's life:
// Awake (once, when the object is first active), OnEnable (each time it becomes active and
// enabled), Start (once, before its first FixedUpdate or Update), FixedUpdate (each physics
// step), Update and LateUpdate (each frame), OnDisable, and OnDestroy (once, if Awake ran).
// Deactivating the object stops the component's routines and scheduled calls.
//
// Execution order: within each pass (Start, FixedUpdate, Update, LateUpdate) components run
// from the lowest executionOrder to the highest, and in creation order among equals. The
// default is 0; something that must see everything else's moves of the frame (a marker that
// follows a dragged thing, a camera) takes a higher order:
//   Ring() { SetExecutionOrder(100); }
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Scene;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& GetGameObject() const { return *_gameObject; }
  Transform& GetTransform() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  // Destroy() has been called on the component, its object or an ancestor; it goes at the end
  // of the frame.
  bool IsDestroying() const;
  // Destroy() has been called on the component (or its object, or an ancestor) and the end of
  // the frame has not come yet: searches do not see it (GameObject::IsPendingDestruction).
  bool IsPendingDestruction() const;

  int ExecutionOrder() const { return _executionOrder; }
  // May be called at any time, the constructor included; takes effect from the next pass.
  void SetExecutionOrder(int order);

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Routines. The routine runs at once up to its first wait. It ends when it returns, when it
  // is stopped, or when this component is destroyed or its object deactivated.
  RoutineId StartCoroutine(Routine routine);
  // The same, tied to a second object as well: it also ends once `target` (a scene object or
  // a component, typically the thing the routine animates) is destroyed or marked for
  // destruction. Not started (0) when the target is already going.
  RoutineId StartCoroutine(Routine routine, const Object& target);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Delayed and repeating calls by name, on game time (they stand still at timeScale 0)
  // unless `realtime` is set. A repeat rate of 0 or less calls once.
  void Invoke(const std::string& name, float delay, std::function<void()> call,
              bool realtime = false);
  void InvokeRepeating(const std::string& name, float delay, float repeatRate,
                       std::function<void()> call, bool realtime = false);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class SceneLoop;
  friend void Destroy(Component*, float);

  void CallAwake();
  void CallEnable();
  void CallDisable();
  void CallStart();
  void CallDestroy();

  GameObject* _gameObject = nullptr;
  size_t _sceneSlot = 0;
  int _executionOrder = 0;
  bool _enabled = true;
  bool _awakeCalled = false;
  bool _enableCalled = false;  // OnEnable ran and OnDisable has not since
  bool _startCalled = false;
  bool _destroying = false;
  bool _pendingDestroy = false;  // Destroy() called; cleared when the teardown begins
  bool _destroyed = false;
};

}  // namespace engine
