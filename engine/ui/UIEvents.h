// What the event dispatcher (UICamera) tells the object under a touch. A component that wants
// touches implements IUIEventHandler next to its Component base and overrides what it needs:
//
//   class PlayButton : public engine::Component, public engine::IUIEventHandler {
//     void OnClick() override { ... }
//   };
//
// Events go to the enabled handlers on the object whose collider was hit; when that object
// has none, to the nearest ancestor that has one (a part whose collider sits on a child still
// hears its touches). Positions and deltas are screen pixels, origin bottom-left.
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/EventList.h"

namespace engine {

class GameObject;

class IUIEventHandler {
 public:
  virtual ~IUIEventHandler() = default;

  // True when the touch goes down over the object, false when it comes up (wherever it is).
  virtual void OnPress(bool /*isPressed*/) {}
  // Down and up over the same object without a drag in between.
  virtual void OnClick() {}
  virtual void OnDoubleClick() {}
  // The pointer came over the object (true) or left it (false).
  virtual void OnHover(bool /*isOver*/) {}
  // To the pressed object, once the touch has moved past the drag threshold.
  virtual void OnDragStart() {}
  // To the dragged object on every move, with the move in pixels.
  virtual void OnDrag(glm::vec2 /*delta*/) {}
  // To the object under a drag, as the dragged object comes over it and leaves it.
  virtual void OnDragOver(GameObject* /*dragged*/) {}
  virtual void OnDragOut(GameObject* /*dragged*/) {}
  // To the dragged object when the touch comes up.
  virtual void OnDragEnd() {}
  // To the object under the touch when a drag ends over it.
  virtual void OnDrop(GameObject* /*dragged*/) {}
  // The object became the selected one (a press on it) or lost that.
  virtual void OnSelect(bool /*selected*/) {}
};

// Sends an event to the receivers of `target` (see the banner for who receives). Returns
// whether anybody received it. Safe when a handler destroys or deactivates the object.
bool NotifyUIEvent(GameObject* target, const std::function<void(IUIEventHandler&)>& event);
// Sends only to the handlers on `target` itself, no bubbling ("send the message to ...,
// an object without a receiver is skipped").
bool SendUIEvent(GameObject* target, const std::function<void(IUIEventHandler&)>& event);
// The object that would receive an event sent to `target`, or null.
GameObject* FindUIEventReceiver(GameObject* target);

// Handler lists for objects that have no component of their own to receive events, e.g.
// UIEventListener::Get(button)->onClick.Add([] { ... }).
class UIEventListener : public Component, public IUIEventHandler {
 public:
  static UIEventListener* Get(GameObject& object);

  EventList<bool> onPress;
  EventList<> onClick;
  EventList<> onDoubleClick;
  EventList<bool> onHover;
  EventList<> onDragStart;
  EventList<glm::vec2> onDrag;
  EventList<GameObject*> onDragOver;
  EventList<GameObject*> onDragOut;
  EventList<> onDragEnd;
  EventList<GameObject*> onDrop;
  EventList<bool> onSelect;

  void OnPress(bool isPressed) override { onPress.Invoke(isPressed); }
  void OnClick() override { onClick.Invoke(); }
  void OnDoubleClick() override { onDoubleClick.Invoke(); }
  void OnHover(bool isOver) override { onHover.Invoke(isOver); }
  void OnDragStart() override { onDragStart.Invoke(); }
  void OnDrag(glm::vec2 delta) override { onDrag.Invoke(delta); }
  void OnDragOver(GameObject* dragged) override { onDragOver.Invoke(dragged); }
  void OnDragOut(GameObject* dragged) override { onDragOut.Invoke(dragged); }
  void OnDragEnd() override { onDragEnd.Invoke(); }
  void OnDrop(GameObject* dragged) override { onDrop.Invoke(dragged); }
  void OnSelect(bool selected) override { onSelect.Invoke(selected); }
};

}  // namespace engine
