/*
 * Turns the frame's touches and mouse position into events on scene objects. ProcessFrame hands
 * each touch to ProcessTouch, which runs Press, Move and Release on an entry kept by finger id
 * from press to lift; these pick the object under the point with UICamera::Raycast and notify
 * handlers. The touches, hover, selection and click memory live in one shared Dispatch that the
 * static queries read. Handlers may destroy objects or redirect a touch, so state is stored before
 * an event goes out and read again through handles after it.
 */
#include "engine/ui/UICamera.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWorldPicker.h"

namespace engine {
namespace {

// Real seconds between two clicks on one object; a gap of exactly this length no longer counts as
// a double click.
constexpr double kDoubleClickSeconds = 0.35;

using MouseOrTouch = UICamera::MouseOrTouch;

struct Dispatch {
  std::map<int, MouseOrTouch> touches;  // by finger id; nodes stay put while events run
  Handle<GameObject> hovered;
  Handle<GameObject> selected;
  MouseOrTouch* current = nullptr;
  Handle<Camera> currentCamera;
  glm::vec2 lastEventPosition{0.0f};
  bool pointerIsMouse = false;
  UICamera::WorldPicker picker;
  Handle<GameObject> lastClicked;
  double lastClickTime = -1.0;
};

Dispatch& D() {
  static Dispatch dispatch;
  return dispatch;
}

// Makes `touch` and `camera` the current ones while an event is delivered.
class EventScope {
 public:
  // Saves the outer touch and camera, so that an event raised inside another one restores them
  // when it is done. The camera is kept as a handle because a handler may destroy it.
  EventScope(MouseOrTouch* touch, Camera* camera)
      : _touch(D().current), _camera(D().currentCamera) {
    D().current = touch;
    D().currentCamera = camera;
  }
  ~EventScope() {
    D().current = _touch;
    D().currentCamera = _camera;
  }
  EventScope(const EventScope&) = delete;
  EventScope& operator=(const EventScope&) = delete;

 private:
  MouseOrTouch* _touch;
  Handle<Camera> _camera;
};

int PanelDepth(const GameObject& object) {
  auto* panel = object.GetComponentInParent<UIPanel>();
  return panel ? panel->depth : 0;
}

// Finds the topmost enabled touch area under a screen point. An area must be on a layer that both
// the camera and the mask admit, and the point must also be visible through the panels around it,
// so clipped content takes no touches.
GameObject* RaycastUI(const Camera& camera, uint32_t mask, const glm::vec2& screen) {
  glm::vec3 world = camera.ScreenToWorldPoint({screen, 0.0f});
  UIBoxCollider* best = nullptr;
  int bestOrder = 0;
  float bestZ = 0.0f;
  for (UIBoxCollider* area : UIBoxCollider::All()) {
    if (!area || !area->IsActiveAndEnabled()) continue;
    int layer = area->GetGameObject().Layer();
    if (!camera.SeesLayer(layer) || !((mask >> layer) & 1u)) continue;
    if (!area->ContainsWorldPoint(world)) continue;
    if (!UIPanel::IsVisibleThroughPanels(area->GetTransform(), world)) continue;
    // Panel depth outweighs widget depth: panel 2 with widget 5 gives 2005 and beats panel 1 with
    // widget 999, which gives 1999. This holds while widget depths stay below 1000; a widget of
    // depth 1000 in panel 1 already ties with depth 0 in panel 2.
    int order = PanelDepth(area->GetGameObject()) * 1000 + area->RaycastDepth();
    float z = area->GetTransform().Position().z;
    // What is drawn on top wins: higher order, then nearer (smaller z), then made later.
    bool better = !best || order > bestOrder || (order == bestOrder && z < bestZ) ||
                  (order == bestOrder && z == bestZ && area->Serial() > best->Serial());
    if (better) {
      best = area;
      bestOrder = order;
      bestZ = z;
    }
  }
  return best ? &best->GetGameObject() : nullptr;
}

std::vector<UICamera*>& Registry() {
  static std::vector<UICamera*> all;
  return all;
}

std::vector<UICamera*> EventCameras() {
  std::vector<UICamera*> cameras;
  for (UICamera* uc : UICamera::All()) {
    if (!uc->IsActiveAndEnabled()) continue;
    Camera* camera = uc->CachedCamera();
    // Callers use the camera without a null check, relying on this filter.
    if (camera && camera->IsActiveAndEnabled()) cameras.push_back(uc);
  }
  std::stable_sort(cameras.begin(), cameras.end(), [](UICamera* a, UICamera* b) {
    Camera* ca = a->CachedCamera();
    Camera* cb = b->CachedCamera();
    if (ca->depth != cb->depth) return ca->depth > cb->depth;
    return ca->Serial() > cb->Serial();  // of equal depths the one drawn last is on top
  });
  return cameras;
}

void Notify(GameObject* target, const std::function<void(IUIEventHandler&)>& event) {
  if (target) NotifyUIEvent(target, event);
}

// A handler may destroy objects at once, so every event after the first looks its target up
// again through a handle.
void Notify(const Handle<GameObject>& target, const std::function<void(IUIEventHandler&)>& event) {
  Notify(target.Get(), event);
}

void SetHovered(GameObject* object) {
  Dispatch& d = D();
  if (d.hovered == object) return;
  GameObject* old = d.hovered.Get();
  // Stored before either event, so a handler that asks for the hovered object gets the new one.
  // The second event reads the handle again, in case the first handler destroyed the object or
  // moved the hover.
  d.hovered = object;
  Notify(old, [](IUIEventHandler& h) { h.OnHover(false); });
  Notify(d.hovered, [](IUIEventHandler& h) { h.OnHover(true); });
}

void Select(GameObject* object) {
  Dispatch& d = D();
  if (d.selected == object) return;
  GameObject* old = d.selected.Get();
  // Stored first for the same reason as the hover. A null object clears the selection, which is
  // what a press on nothing does.
  d.selected = object;
  Notify(old, [](IUIEventHandler& h) { h.OnSelect(false); });
  Notify(d.selected, [](IUIEventHandler& h) { h.OnSelect(true); });
}

GameObject* Pick(MouseOrTouch& t) {
  Camera* camera = nullptr;
  GameObject* hit = UICamera::Raycast(t.pos, &camera);
  t.current = hit;
  SetHovered(hit);
  return hit;
}

// Fills in the touch before any event, so IsPressing already holds inside OnPress. Hover goes out
// before press and selection last, each through a handle because the handler before it may have
// destroyed the object.
void Press(MouseOrTouch& t) {
  Dispatch& d = D();
  d.lastEventPosition = t.pos;
  Camera* camera = nullptr;
  GameObject* hit = UICamera::Raycast(t.pos, &camera);
  t.current = hit;
  t.pressed = hit;
  t.pressedCamera = camera;
  t.pressTime = Time::UnscaledTime();
  EventScope scope(&t, camera);
  SetHovered(hit);
  Notify(t.pressed, [](IUIEventHandler& h) { h.OnPress(true); });
  Select(t.pressed.Get());
}

void Move(MouseOrTouch& t, const glm::vec2& pos) {
  Dispatch& d = D();
  t.delta = pos - t.pos;
  t.lastPos = t.pos;
  t.pos = pos;
  t.totalDelta += t.delta;
  d.lastEventPosition = pos;
  // Events of a move report the camera of the original press, even when the touch is now over
  // something seen through another camera.
  EventScope scope(&t, t.pressedCamera.Get());
  Pick(t);

  bool justStarted = false;
  // The total is the net displacement, not the path length: 6 pixels right and 6 back count as
  // none. With a threshold of 9.6, steps of 6 and 5 pixels to the right start the drag on the
  // second step, at 11.
  if (!t.dragStarted && t.pressed && glm::length(t.totalDelta) > UICamera::DragThreshold()) {
    t.dragStarted = true;
    t.dragged = t.pressed;
    // With no previous object, the comparison below announces whatever lies beneath as newly
    // dragged over.
    t.last = nullptr;
    justStarted = true;
    Notify(t.dragged, [](IUIEventHandler& h) { h.OnDragStart(); });
    // The dragged object usually stops taking touches now; see what lies beneath.
    Pick(t);
  }
  if (!t.dragStarted) return;
  GameObject* dragged = t.dragged.Get();
  if (t.last != t.current) {
    Notify(t.last.Get(), [dragged](IUIEventHandler& h) { h.OnDragOut(dragged); });
    // The OnDragOut handler may have destroyed or replaced the dragged object.
    dragged = t.dragged.Get();
    Notify(t.current, [dragged](IUIEventHandler& h) { h.OnDragOver(dragged); });
    t.last = t.current;
  }
  // The first drag step carries the whole way since the press, so a dragged object stays
  // under the finger instead of lagging by the threshold.
  glm::vec2 delta = justStarted ? t.totalDelta : t.delta;
  if (t.dragged && (delta.x != 0.0f || delta.y != 0.0f)) {
    Notify(t.dragged, [delta](IUIEventHandler& h) { h.OnDrag(delta); });
  }
}

// Ends a touch in a fixed order: drag out, drag end, press up, then either a click or a drop. A
// canceled touch stops after press up, so handlers can let go without anything being clicked or
// dropped on.
void Release(MouseOrTouch& t, bool canceled) {
  Dispatch& d = D();
  EventScope scope(&t, t.pressedCamera.Get());
  GameObject* dragged = t.dragged.Get();
  if (t.dragStarted) {
    Notify(t.last.Get(), [dragged](IUIEventHandler& h) { h.OnDragOut(dragged); });
    Notify(t.dragged, [](IUIEventHandler& h) { h.OnDragEnd(); });
  }
  Notify(t.pressed, [](IUIEventHandler& h) { h.OnPress(false); });
  if (canceled) return;
  // A click needs the lift to be over the object that was pressed, with no drag in between.
  // Sliding off without reaching the drag threshold gives neither a click nor a drop.
  if (!t.dragStarted && t.pressed && t.pressed == t.current) {
    bool twice = d.lastClicked == t.pressed;
    Notify(t.pressed, [](IUIEventHandler& h) { h.OnClick(); });
    double now = Time::UnscaledTime();
    if (twice && now - d.lastClickTime < kDoubleClickSeconds) {
      Notify(t.pressed, [](IUIEventHandler& h) { h.OnDoubleClick(); });
      // Forgetting the object makes the next click start a new pair: clicks at 0, 0.2 and 0.4
      // seconds give a click, a click with a double click, and a plain click.
      d.lastClicked = nullptr;
    } else {
      d.lastClicked = t.pressed;
      d.lastClickTime = now;
    }
  } else if (t.dragStarted && t.current) {
    GameObject* dropped = t.dragged.Get();
    Notify(t.current, [dropped](IUIEventHandler& h) { h.OnDrop(dropped); });
  }
}

void ProcessTouch(const Touch& in) {
  Dispatch& d = D();
  int id = in.fingerId;
  if (in.phase == TouchPhase::Began) {
    if (auto old = d.touches.find(id); old != d.touches.end()) {
      Release(old->second, true);  // its end was lost; let go of what it held
      d.touches.erase(old);
    }
    MouseOrTouch& t = d.touches[id];
    t.fingerId = id;
    t.pos = t.lastPos = in.position;
    Press(t);
    return;
  }
  auto it = d.touches.find(id);
  if (it == d.touches.end()) return;  // went down before the dispatcher was there
  MouseOrTouch& t = it->second;
  bool ended = in.phase == TouchPhase::Ended || in.phase == TouchPhase::Canceled;
  // A lift runs Move even if the finger stayed put, because Release compares the pressed object
  // with the current one and needs a fresh pick.
  if (in.position != t.pos || in.phase == TouchPhase::Moved || ended) Move(t, in.position);
  if (!ended) return;
  Release(t, in.phase == TouchPhase::Canceled);
  // Erased only after Release, whose events refer to this entry.
  d.touches.erase(id);
  // A finger that lifts hovers nothing any more; a mouse goes on hovering.
  if (!d.pointerIsMouse) SetHovered(nullptr);
}

}  // namespace

UICamera::UICamera() {
  Registry().push_back(this);
}

UICamera::~UICamera() {
  std::erase(Registry(), this);
}

const std::vector<UICamera*>& UICamera::All() {
  return Registry();
}

GameObject* UICamera::HoveredObject() {
  return D().hovered.Get();
}

GameObject* UICamera::SelectedObject() {
  return D().selected.Get();
}

void UICamera::SetSelectedObject(GameObject* object) {
  Select(object);
}

UICamera::MouseOrTouch* UICamera::CurrentTouch() {
  return D().current;
}

UICamera::MouseOrTouch* UICamera::GetTouch(int fingerId) {
  auto it = D().touches.find(fingerId);
  return it == D().touches.end() ? nullptr : &it->second;
}

int UICamera::CurrentTouchID() {
  // The -1 outside any touch event must not be taken for a finger; code that stores an id has to
  // check for it.
  return D().current ? D().current->fingerId : -1;
}

Camera* UICamera::CurrentCamera() {
  return D().currentCamera.Get();
}

glm::vec2 UICamera::LastEventPosition() {
  return D().lastEventPosition;
}

bool UICamera::IsDragging() {
  for (const auto& [id, t] : D().touches) {
    if (t.dragStarted) return true;
  }
  return false;
}

bool UICamera::IsPressing(const GameObject& object) {
  for (const auto& [id, t] : D().touches) {
    if (t.pressed.Get() == &object) return true;
  }
  return false;
}

bool UICamera::IsPointerAMouse() {
  return D().pointerIsMouse;
}

int UICamera::TouchCount() {
  return static_cast<int>(D().touches.size());
}

float UICamera::DragThreshold() {
  // At 160 dpi this is 9.6 pixels; at 60 dpi the product is 3.6, so the floor of 4 applies.
  return std::max(4.0f, 0.06f * Screen::Dpi());
}

Camera* UICamera::CachedCamera() const {
  return GetGameObject().GetComponent<Camera>();
}

void UICamera::SetWorldPicker(WorldPicker picker) {
  D().picker = std::move(picker);
}

GameObject* UICamera::Raycast(const glm::vec2& screen, Camera** through) {
  // Cleared first, so a miss leaves the caller with null rather than an old camera.
  if (through) *through = nullptr;
  if (GameObject* dialog = Canvas::Raycast(screen, through)) return dialog;
  if (IsDisabled) return nullptr;
  for (UICamera* uc : EventCameras()) {
    Camera* camera = uc->CachedCamera();
    GameObject* hit = nullptr;
    if (uc->eventType == EventType::UI) {
      hit = RaycastUI(*camera, uc->eventReceiverMask, screen);
    } else {
      glm::vec3 world = camera->ScreenToWorldPoint({screen, 0.0f});
      // An object must be on a layer allowed by both the event mask and the camera's culling mask.
      uint32_t mask = uc->eventReceiverMask & camera->cullingMask;
      const WorldPicker& picker = D().picker ? D().picker : DefaultWorldPicker();
      if (picker) hit = picker(glm::vec2(world), mask);
    }
    if (hit) {
      if (through) *through = camera;
      return hit;
    }
  }
  return nullptr;
}

// Drops everything without sending events, so pressed or hovered objects hear no release. It must
// not run inside a touch event, because Press, Move and Release hold references to entries of the
// map cleared here.
void UICamera::ResetAll() {
  Dispatch& d = D();
  d.touches.clear();
  d.hovered = nullptr;
  d.selected = nullptr;
  d.current = nullptr;
  d.currentCamera = nullptr;
  d.lastEventPosition = glm::vec2(0.0f);
  d.pointerIsMouse = false;
  d.picker = nullptr;
  d.lastClicked = nullptr;
  d.lastClickTime = -1.0;
  IsDisabled = false;
}

void UICamera::NotePointer(bool isMouse) {
  D().pointerIsMouse = isMouse;
}

void UICamera::ProcessFrame() {
  Dispatch& d = D();
  UIRoot::ApplyAll();
  const std::vector<Touch>& touches = Input::Touches();
  for (const Touch& touch : touches) ProcessTouch(touch);
  // A touch the input no longer reports (its module went, the window lost it) is let go.
  for (auto it = d.touches.begin(); it != d.touches.end();) {
    bool reported = std::any_of(touches.begin(), touches.end(),
                                [&](const Touch& t) { return t.fingerId == it->first; });
    if (reported) {
      ++it;
      continue;
    }
    // Treated as canceled: the object hears press up and drag end but no click or drop.
    Release(it->second, true);
    it = d.touches.erase(it);
  }
  // While a touch is down, Move keeps the hover up to date; this covers a mouse with no button
  // held. The scope has no touch, so hover handlers see a current touch id of -1.
  if (d.touches.empty() && d.pointerIsMouse) {
    glm::vec2 pointer = glm::vec2(Input::MousePosition());
    d.lastEventPosition = pointer;
    EventScope scope(nullptr, nullptr);
    Camera* camera = nullptr;
    SetHovered(UICamera::Raycast(pointer, &camera));
  }
}

}  // namespace engine
