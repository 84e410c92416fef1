/*
 * Guards a component's lifecycle callbacks and passes its routines and timed calls to the shared
 * Scheduler. The Call... methods check and set flags around the virtual callbacks, so repeated
 * requests do nothing and enable and disable alternate. SetEnabled goes through the same guards,
 * but only on an awake component whose object is active. Starting a routine also needs an active
 * object, and the scheduler files its work under this component so it can be stopped together.
 */
#include "engine/scene/Component.h"

#include <utility>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {

Component::~Component() {
  if (_gameObject) Scheduler::Get().StopAll(*this);
}

Transform& Component::GetTransform() const {
  return _gameObject->GetTransform();
}

bool Component::IsDestroying() const {
  return _destroying || (_gameObject && _gameObject->IsDestroying());
}

bool Component::IsPendingDestruction() const {
  return _pendingDestroy || (_gameObject && _gameObject->IsPendingDestruction());
}

bool Component::IsActiveAndEnabled() const {
  return _enabled && !_destroyed && _gameObject && _gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // The new flag is already stored, so a change made while the object is inactive is remembered
  // without running a callback.
  if (!_gameObject || !_gameObject->ActiveInHierarchy() || !_awakeCalled || _destroyed) return;
  if (enabled) {
    CallEnable();
  } else {
    CallDisable();
  }
}

void Component::SetExecutionOrder(int order) {
  if (order == _executionOrder) return;
  // The old order is kept because the scene is told both values. Before the component is attached
  // only the number is stored, which is why a constructor may call this.
  int from = std::exchange(_executionOrder, order);
  if (!_gameObject) return;
  Scene& scene = _gameObject->GetScene();
  if (scene.IsRegistered(*this)) scene.ExecutionOrderChanged(from, order);
}

void Component::CallAwake() {
  if (_awakeCalled) return;
  // Set before the callback, so a nested request made from inside Awake returns at once.
  _awakeCalled = true;
  Awake();
}

void Component::CallEnable() {
  // OnEnable cannot run before Awake, nor twice without an OnDisable in between.
  if (_enableCalled || !_awakeCalled) return;
  _enableCalled = true;
  OnEnable();
}

void Component::CallDisable() {
  if (!_enableCalled) return;
  _enableCalled = false;
  OnDisable();
}

void Component::CallStart() {
  if (_startCalled) return;
  _startCalled = true;
  Start();
}

void Component::CallDestroy() {
  if (_destroyed) return;
  // Set before OnDestroy, so during that callback the component already counts as inactive and
  // StartCoroutine refuses new routines.
  _destroyed = true;
  if (_awakeCalled) OnDestroy();
}

RoutineId Component::StartCoroutine(Routine routine) {
  if (!_gameObject || !_gameObject->ActiveInHierarchy() || _destroyed) {
    Log::Warning("Routine not started: " + (_gameObject ? _gameObject->Name() : "?") +
                 " is inactive");
    return 0;
  }
  return Scheduler::Get().Start(*this, std::move(routine));
}

RoutineId Component::StartCoroutine(Routine routine, const Object& target) {
  // Checked before anything is scheduled; the target is then passed on by instance ID, not as a
  // reference.
  if (IsDestroyedOrDying(target.GetInstanceID())) {
    Log::Warning("Routine not started: its target is destroyed or being destroyed");
    return 0;
  }
  if (!_gameObject || !_gameObject->ActiveInHierarchy() || _destroyed) {
    Log::Warning("Routine not started: " + (_gameObject ? _gameObject->Name() : "?") +
                 " is inactive");
    return 0;
  }
  return Scheduler::Get().Start(*this, std::move(routine), target.GetInstanceID());
}

void Component::StopCoroutine(RoutineId id) {
  Scheduler::Get().Stop(id);
}

void Component::StopAllCoroutines() {
  Scheduler::Get().StopAll(*this);
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> call,
                       bool realtime) {
  // The zero repeat rate makes this a single call; InvokeRepeating passes its own rate down the
  // same path.
  Scheduler::Get().AddCall(*this, name, delay, 0.0f, std::move(call), realtime);
}

void Component::InvokeRepeating(const std::string& name, float delay, float repeatRate,
                                std::function<void()> call, bool realtime) {
  Scheduler::Get().AddCall(*this, name, delay, repeatRate, std::move(call), realtime);
}

void Component::CancelInvoke(const std::string& name) {
  Scheduler::Get().CancelCalls(*this, &name);
}

void Component::CancelInvoke() {
  // A null name stands for all of this component's calls, whatever they are called; IsInvoking
  // uses the same convention.
  Scheduler::Get().CancelCalls(*this, nullptr);
}

bool Component::IsInvoking(const std::string& name) const {
  return Scheduler::Get().HasCalls(*this, &name);
}

bool Component::IsInvoking() const {
  return Scheduler::Get().HasCalls(*this, nullptr);
}

}  // namespace engine
