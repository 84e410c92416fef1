/*
 * Lets an object, or a copy made from a template, follow the touch that pressed it. OnPress
 * records the touch id, and a drag starts either from OnDragStart or, for press-and-hold, from
 * Update once the delay has passed; both lead to StartDragging. OnDrag then moves the object until
 * StopDragging hands over to OnDragDropRelease, which puts the item back under its parent or
 * destroys the copy. The touch id ties the steps together, so other fingers cannot move or drop
 * the item.
 */
#include "engine/ui/UIDragDropItem.h"

#include <cmath>

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIGrid.h"

namespace engine {

bool UIDragDropItem::IsCurrentTouch() const {
  // The first test matters because both ids are -1 when the item holds no touch and no touch event
  // is running; they would otherwise match.
  return _touchId >= 0 && UICamera::CurrentTouchID() == _touchId;
}

void UIDragDropItem::OnPress(bool isPressed) {
  if (!interactable) return;
  if (isPressed) {
    // A second finger does not take over while the first is down, nor restart the hold delay.
    if (!_pressed) {
      _touchId = UICamera::CurrentTouchID();
      _dragStartTime = Time::UnscaledTime() + pressAndHoldDelay;
      _pressed = true;
    }
  } else if (_pressed && IsCurrentTouch()) {
    _pressed = false;
    // A press-and-hold drag that never moved ends with its touch.
    if (_dragging) {
      // After an ordinary drag, OnDragEnd comes before this event and has already cleared the
      // pressed flag, so the drag is not stopped twice.
      StopDragging(UICamera::HoveredObject());
    } else {
      _touchId = -1;
    }
  }
}

void UIDragDropItem::Update() {
  // Press-and-hold needs no movement: the drag starts once the touch has been held long enough.
  if (restriction == Restriction::PressAndHold && _pressed && !_dragging &&
      Time::UnscaledTime() >= _dragStartTime) {
    StartDragging();
  }
}

void UIDragDropItem::OnDisable() {
  // A drag cut short (the item switched off mid-drag) must not leave it hanging.
  if (_dragging && !_isCopy) {
    _dragging = false;
    // The area is switched back on only if it was on before the drag.
    if (auto* area = GetGameObject().GetComponent<UIBoxCollider>(); area && _areaWasOn) {
      area->SetEnabled(true);
    }
  }
  _pressed = false;
}

void UIDragDropItem::OnDragStart() {
  if (!interactable || !Enabled() || !IsCurrentTouch()) return;
  if (restriction != Restriction::None) {
    UICamera::MouseOrTouch* touch = UICamera::CurrentTouch();
    glm::vec2 d = touch ? touch->totalDelta : glm::vec2(0.0f);
    // A movement of (8, -3) starts a horizontal drag and (3, -8) does not; an exact diagonal
    // passes both the horizontal and the vertical test.
    if (restriction == Restriction::Horizontal && std::abs(d.x) < std::abs(d.y)) return;
    if (restriction == Restriction::Vertical && std::abs(d.x) > std::abs(d.y)) return;
    // Moving too early only refuses this start; if the finger stays down, Update begins the drag
    // when the delay is over.
    if (restriction == Restriction::PressAndHold && Time::UnscaledTime() < _dragStartTime) return;
  }
  StartDragging();
}

GameObject* UIDragDropItem::CreateDragCopy() {
  if (copyTemplate.empty()) {
    Log::Warning("Drag copy of " + GetGameObject().Name() + " has no template; dragging the item");
    return nullptr;
  }
  GameObject* copy =
      Templates::Instantiate(copyTemplate, GetTransform().Parent(), &GetGameObject().GetScene());
  if (!copy) {
    Log::Warning("Drag copy template not found: " + copyTemplate);
    return nullptr;
  }
  return copy;
}

// The dragging check lets Update and OnDragStart both ask for the same drag without starting it
// twice.
void UIDragDropItem::StartDragging() {
  if (!interactable || _dragging) return;
  if (!cloneOnDrag) {
    _dragging = true;
    OnDragDropStart();
    return;
  }
  GameObject* copy = CreateDragCopy();
  auto* item = copy ? copy->GetComponent<UIDragDropItem>() : nullptr;
  // A copy without this component could not follow the touch, so it is discarded and the item
  // itself is dragged.
  if (!item) {
    if (copy) Destroy(copy);
    _dragging = true;
    OnDragDropStart();
    return;
  }
  Transform& t = copy->GetTransform();
  t.SetLocalPosition(GetTransform().LocalPosition());
  t.SetLocalRotation(GetTransform().LocalRotation());
  t.SetLocalScale(GetTransform().LocalScale());
  auto* mine = GetGameObject().GetComponent<UIButton>();
  if (auto* theirs = copy->GetComponent<UIButton>(); theirs && mine) {
    theirs->SetDefaultColor(mine->DefaultColor());
  }
  // The touch now holds the copy; the original lets go of it. A press-and-hold drag starts
  // outside any touch event, so the touch is looked up by its id.
  if (UICamera::MouseOrTouch* touch = UICamera::GetTouch(_touchId)) {
    touch->current = copy;
    touch->pressed = copy;
    touch->dragged = copy;
    touch->last = copy;
  }
  // The copy takes the state of an item in mid-drag, so it accepts the touch's later drag and
  // release events. The original is cleared before the press-up event below, so its own OnPress
  // ignores that event while its button still leaves the pressed look.
  item->_touchId = _touchId;
  item->_pressed = true;
  item->_dragging = true;
  item->_isCopy = true;
  _pressed = false;
  _touchId = -1;
  item->OnDragDropStart();
  SendUIEvent(&GetGameObject(), [](IUIEventHandler& h) { h.OnPress(false); });
  SendUIEvent(&GetGameObject(), [](IUIEventHandler& h) { h.OnHover(false); });
}

void UIDragDropItem::OnDragDropStart() {
  if (auto* area = GetGameObject().GetComponent<UIBoxCollider>()) {
    _areaWasOn = area->Enabled();
    // With the area off, picks under the finger find the surface beneath instead of the dragged
    // object.
    area->SetEnabled(false);
  }
  _parent = GetTransform().Parent();
  UIDragDropRoot* root = SceneManager::FindObjectOfType<UIDragDropRoot>();
  if (root && _parent.Get() != &root->GetTransform())
    GetTransform().SetParent(&root->GetTransform(), true);
  Reposition(_parent.Get());
}

void UIDragDropItem::OnDrag(glm::vec2 delta) {
  if (!interactable || !_dragging || !Enabled() || !IsCurrentTouch()) return;
  Camera* camera = UICamera::CurrentCamera();
  float ppu = camera ? camera->PixelsPerUnit() : 1.0f;
  // Turns pixels into world units: 50 pixels at 100 pixels per unit move the object by 0.5. A
  // scale near zero is replaced by 1 to avoid dividing by it.
  OnDragDropMove(delta / (ppu > 1e-6f ? ppu : 1.0f));
}

void UIDragDropItem::OnDragDropMove(glm::vec2 delta) {
  GetTransform().SetPosition(GetTransform().Position() + glm::vec3(delta, 0.0f));
}

void UIDragDropItem::OnDragEnd() {
  if (!interactable || !Enabled() || !IsCurrentTouch()) return;
  StopDragging(UICamera::HoveredObject());
}

void UIDragDropItem::StopDragging(GameObject* surface) {
  if (!_dragging) return;
  // The state is cleared before the release hook runs, so a second stop for the same touch does
  // nothing.
  _dragging = false;
  _pressed = false;
  _touchId = -1;
  OnDragDropRelease(surface);
}

void UIDragDropItem::OnDragDropRelease(GameObject* /*surface*/) {
  // A copy leaves no place to return to, so it skips the area and parent restoring done for a real
  // item.
  if (_isCopy) {
    Destroy(&GetGameObject());
    OnDragDropEnd();
    return;
  }
  if (auto* area = GetGameObject().GetComponent<UIBoxCollider>(); area && _areaWasOn) {
    area->SetEnabled(true);
  }
  Transform* parent = _parent.Get();
  if (parent && GetTransform().Parent() != parent) GetTransform().SetParent(parent, true);
  // If the original parent has gone, the item stays where it is and the grid of its present parent
  // is laid out.
  Reposition(parent ? parent : GetTransform().Parent());
  OnDragDropEnd();
}

void UIDragDropItem::Reposition(Transform* parent) {
  if (!parent) return;
  if (auto* grid = parent->GetGameObject().GetComponent<UIGrid>(); grid && grid->Enabled()) {
    grid->Reposition();
  }
}

}  // namespace engine
