// The selection control: the ring of handles around the selected part. The level controller
// and the parts reach it through this contract on the scene object "FeedbackControl"; while
// that object is absent, calls are skipped.
#pragma once

#include "engine/scene/GameObject.h"

namespace engine {
class BoxCollider2D;
}

namespace mechanova {

class BaseObject;

class IFeedbackControl {
 public:
  virtual ~IFeedbackControl() = default;

  // The selected part, or null.
  virtual BaseObject* ActiveObject() const = 0;
  // A part is selected.
  virtual bool IsActive() const { return ActiveObject() != nullptr; }
  // The selected part overlaps another part.
  virtual bool IsForbiddenPosition() const = 0;
  // The box a part may be dragged in, or null.
  virtual engine::BoxCollider2D* ScreenBounds() const = 0;

  virtual void SetActiveGameObject(BaseObject* object) = 0;
  // Tints the ring and the selected part with the forbidden colour, or back to white.
  virtual void ForbiddenPosition(bool isForbidden) = 0;
  // Dismisses the selection unless the selected part is in a forbidden position.
  virtual void Disable() = 0;
  // Dismisses the selection whatever it holds.
  virtual void Deactivate() = 0;

  static constexpr const char* ObjectName = "FeedbackControl";

  // The control on the scene object "FeedbackControl", or null.
  static IFeedbackControl* Find() {
    engine::GameObject* object = engine::GameObject::Find(ObjectName);
    return object ? object->GetComponent<IFeedbackControl>() : nullptr;
  }
};

}  // namespace mechanova
