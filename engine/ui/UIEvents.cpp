/*
 * Routes a UI event to the components that handle it. The search climbs from the target to the
 * first object with an enabled handler, and sending then calls the handlers on that one object, so
 * an event does not travel on to further ancestors.
 */
#include "engine/ui/UIEvents.h"

#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {
namespace {

bool HasReceiver(const GameObject& object) {
  if (!object.ActiveInHierarchy()) return false;
  for (const auto& c : object.Components()) {
    if (c->IsActiveAndEnabled() && dynamic_cast<IUIEventHandler*>(c.get())) return true;
  }
  return false;
}

}  // namespace

GameObject* FindUIEventReceiver(GameObject* target) {
  // An inactive object does not end the climb: its parent may still be active and receive the
  // event.
  for (GameObject* object = target; object;) {
    if (HasReceiver(*object)) return object;
    Transform* parent = object->GetTransform().Parent();
    object = parent ? &parent->GetGameObject() : nullptr;
  }
  return nullptr;
}

bool SendUIEvent(GameObject* target, const std::function<void(IUIEventHandler&)>& event) {
  if (!target || !target->ActiveInHierarchy()) return false;
  // Handles, not pointers: a handler may destroy its neighbours or the object itself.
  std::vector<Handle<Component>> receivers;
  for (const auto& c : target->Components()) {
    if (c->IsActiveAndEnabled() && dynamic_cast<IUIEventHandler*>(c.get())) {
      receivers.emplace_back(c.get());
    }
  }
  bool delivered = false;
  for (const auto& handle : receivers) {
    Component* c = handle.Get();
    // Checked again because an earlier handler may have destroyed or disabled this one since the
    // list was made. A handler enabled meanwhile is not in the list and misses this event.
    if (!c || !c->IsActiveAndEnabled()) continue;
    event(*dynamic_cast<IUIEventHandler*>(c));
    delivered = true;
  }
  return delivered;
}

bool NotifyUIEvent(GameObject* target, const std::function<void(IUIEventHandler&)>& event) {
  // With no receiver found, null is passed on and SendUIEvent returns false.
  return SendUIEvent(FindUIEventReceiver(target), event);
}

UIEventListener* UIEventListener::Get(GameObject& object) {
  // Reusing the listener lets several callers add to the same lists.
  if (auto* listener = object.GetComponent<UIEventListener>()) return listener;
  return object.AddComponent<UIEventListener>();
}

}  // namespace engine
