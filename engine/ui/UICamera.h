// The event dispatcher. A UICamera component sits beside a Camera and makes the objects that
// camera shows take touches: UI widgets with a touch area (UIBoxCollider) for a UI camera,
// physics colliders for the game camera (eventType World2D). For each touch the dispatcher
// finds the object under it — the dialog canvases first, then the UICameras from the highest
// camera depth down, the first hit winning — and tells it (IUIEventHandler): press (true on
// down, false on up), click, drag start, drag with the delta, drag over and out, drag end,
// drop, hover and select. A touch taken by a dialog reaches nothing under it.
//
// The global input block `IsDisabled` stops the UICameras (widgets and game objects take no
// touches) but not the dialog canvases. Events run in the UI module's BeginFrame, after input
// and before the scenes' Update (UIEventSystem.h).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/ResetRegistry.h"

namespace engine {

class Camera;
class GameObject;

class UICamera : public Component {
 public:
  enum class EventType {
    UI,       // UI widgets: objects with a UIBoxCollider on the layers the camera sees
    World2D,  // game objects: 2D physics colliders under the touch
  };

  // The state of one touch (or the mouse's left button) while it is down.
  struct MouseOrTouch {
    int fingerId = -1;
    glm::vec2 pos{0.0f};           // screen pixels, origin bottom left
    glm::vec2 lastPos{0.0f};       // at the previous step
    glm::vec2 delta{0.0f};         // pos - lastPos
    glm::vec2 totalDelta{0.0f};    // since the touch went down
    Handle<GameObject> current;    // under the touch now
    Handle<GameObject> last;       // under the touch at the previous drag step
    Handle<GameObject> pressed;    // the object the touch went down on
    Handle<GameObject> dragged;    // the object being dragged (a drag-and-drop copy may take over)
    Handle<Camera> pressedCamera;  // the camera the pressed object was found through
    bool dragStarted = false;
    double pressTime = 0.0;  // real time of the press
  };

  UICamera();
  ~UICamera() override;
  // Every UICamera that exists, in creation order (enabled or not).
  static const std::vector<UICamera*>& All();

  EventType eventType = EventType::UI;
  // Layers whose objects take events, among those the camera shows.
  uint32_t eventReceiverMask = 0xFFFFFFFFu;

  // The global input block: while set, nothing under the UICameras takes a touch (dialogs
  // still do). Reset when the UI module is created.
  static inline bool IsDisabled = false;
  static inline const bool kResetHook =
      ResetRegistry::Add("UICamera.IsDisabled", [] { IsDisabled = false; });

  // The object under the pointer (the last touch, or the mouse), or null. Valid until the end
  // of the frame.
  static GameObject* HoveredObject();
  // The object last pressed, until something else (or nothing) is pressed.
  static GameObject* SelectedObject();
  // Selects from code; the old and the new object hear OnSelect.
  static void SetSelectedObject(GameObject* object);
  // The touch whose events are being delivered, or null outside an event.
  static MouseOrTouch* CurrentTouch();
  static int CurrentTouchID();
  // The touch with `fingerId` while it is down, or null (valid until the end of the frame).
  static MouseOrTouch* GetTouch(int fingerId);
  // The camera through which the object of the current event was found, or null.
  static Camera* CurrentCamera();
  // Screen position of the latest touch or pointer event.
  static glm::vec2 LastEventPosition();
  // Whether any touch is dragging now.
  static bool IsDragging();
  // Whether a touch that went down on `object` is still down.
  static bool IsPressing(const GameObject& object);
  // Whether the pointer is a mouse (it hovers) rather than a finger (it hovers only while down).
  static bool IsPointerAMouse();
  // Touches that are down.
  static int TouchCount();

  // Movement in pixels after which a press becomes a drag.
  static float DragThreshold();
  // The object a touch at `screen` would reach (dialogs first, the block honoured), and the
  // camera it was found through.
  static GameObject* Raycast(const glm::vec2& screen, Camera** through = nullptr);

  // How the game camera finds game objects under a world point; the physics point query by
  // default. Tests may supply their own.
  using WorldPicker = std::function<GameObject*(const glm::vec2& worldPoint, uint32_t layerMask)>;
  static void SetWorldPicker(WorldPicker picker);

  Camera* CachedCamera() const;

 private:
  friend class UIEventSystem;
  static void ResetAll();
  static void ProcessFrame();
  static void NotePointer(bool isMouse);
};

}  // namespace engine
