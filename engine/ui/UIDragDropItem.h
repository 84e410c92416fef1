// An item that a touch drags about and drops. The drag starts once the touch has moved past
// the drag threshold (in the allowed direction, or after the press-and-hold delay); each move
// shifts the item by the pointer's movement; on release the item is told the object under the
// pointer (the surface, or null) and goes back to the parent it came from, whose grid lays it
// out again. With cloneOnDrag a copy is dragged instead and thrown away on release; the
// original stays in place. While it is dragged the item's own touch area is off, so the
// object under the pointer is what lies beneath it.
//
// Subclasses hook in at OnDragDropStart, OnDragDropMove, OnDragDropRelease and
// OnDragDropEnd, or replace StartDragging (calling the base to start the drag).
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIEvents.h"

namespace engine {

class GameObject;
class Transform;

// Marks where dragged items are hung while they are dragged (above everything else, out of
// any clipping panel). Without one they stay under their own parent.
class UIDragDropRoot : public Component {};

class UIDragDropItem : public Component, public IUIEventHandler {
 public:
  enum class Restriction {
    None,
    Horizontal,    // starts only when the first movement is mostly horizontal
    Vertical,      // ... mostly vertical
    PressAndHold,  // starts only after the touch was held pressAndHoldDelay seconds
  };

  Restriction restriction = Restriction::None;
  bool cloneOnDrag = false;
  float pressAndHoldDelay = 1.0f;  // real seconds
  bool interactable = true;
  // The template the copy is made from with cloneOnDrag (CreateDragCopy may be overridden).
  std::string copyTemplate;

  bool IsDragging() const { return _dragging; }
  bool IsPressed() const { return _pressed; }
  // The touch that holds the item, or -1.
  int TouchId() const { return _touchId; }

  // Starts the drag of this item (or of a copy, with cloneOnDrag). Replacements call it.
  virtual void StartDragging();
  // Ends a drag with `surface` as the object under the pointer (null: none).
  void StopDragging(GameObject* surface);

  void OnPress(bool isPressed) override;
  void OnDragStart() override;
  void OnDrag(glm::vec2 delta) override;
  void OnDragEnd() override;

 protected:
  void Update() override;
  void OnDisable() override;

  // The copy dragged with cloneOnDrag, under the same parent; null to drag the item itself.
  virtual GameObject* CreateDragCopy();
  // The drag has begun: the touch area goes off, the item leaves its grid.
  virtual void OnDragDropStart();
  // The pointer moved by `delta` UI units (world units of the camera it is seen through).
  virtual void OnDragDropMove(glm::vec2 delta);
  // The drag is over; `surface` is the object under the pointer, or null. The base puts the
  // item back under its parent (and into its grid), or destroys a dragged copy.
  virtual void OnDragDropRelease(GameObject* surface);
  // After the release.
  virtual void OnDragDropEnd() {}

  // The parent the item was dragged out of.
  Transform* OriginalParent() const { return _parent.Get(); }

 private:
  bool IsCurrentTouch() const;
  void Reposition(Transform* parent);

  int _touchId = -1;
  bool _pressed = false;
  bool _dragging = false;
  bool _isCopy = false;
  bool _areaWasOn = false;
  double _dragStartTime = 0.0;
  Handle<Transform> _parent;
};

}  // namespace engine
