/*
 * Ties the static UI dispatcher and the drawing order to the engine's frame. Input events only
 * record whether a mouse or a finger is in use; the dispatching itself waits for BeginFrame, and
 * sorting orders are refreshed in Render.
 */
#include "engine/ui/UIEventSystem.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIWidget.h"

namespace engine {

void SyncUIDrawOrder() {
  for (Renderer* r : Renderer::All()) {
    // Disabled or inactive widgets are passed over and keep the order they had.
    if (auto* widget = dynamic_cast<UIWidget*>(r); widget && widget->IsActiveAndEnabled()) {
      widget->sortingOrder = widget->DrawOrder();
    }
  }
  Canvas::SyncAll();
}

UIEventSystem::UIEventSystem() {
  // The dispatcher's state is static, so it is reset here and again in the destructor rather than
  // carried from one module to the next.
  UICamera::ResetAll();
}

UIEventSystem::~UIEventSystem() {
  UICamera::ResetAll();
}

void UIEventSystem::OnEvent(const InputEvent& event) {
  switch (event.kind) {
    case InputEventKind::PointerMove:
      UICamera::NotePointer(true);
      break;
    case InputEventKind::MouseButton:
      if (event.down) UICamera::NotePointer(true);
      break;
    case InputEventKind::Touch:
      if (event.phase == TouchPhase::Began || event.phase == TouchPhase::Moved) {
        UICamera::NotePointer(false);
      }
      break;
    default:
      break;
  }
}

void UIEventSystem::BeginFrame() {
  UICamera::ProcessFrame();
}

void UIEventSystem::Render() {
  SyncUIDrawOrder();
}

}  // namespace engine
