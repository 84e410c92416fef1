#include "engine/ui/UIEventSystem.h"

#include <SDL.h>

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIWidget.h"

namespace engine {

void SyncUIDrawOrder() {
  for (Renderer* r : Renderer::All()) {
    if (auto* widget = dynamic_cast<UIWidget*>(r); widget && widget->IsActiveAndEnabled()) {
      widget->sortingOrder = widget->DrawOrder();
    }
  }
  Canvas::SyncAll();
}

UIEventSystem::UIEventSystem() {
  UICamera::ResetAll();
}

UIEventSystem::~UIEventSystem() {
  UICamera::ResetAll();
}

void UIEventSystem::OnEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) UICamera::NotePointer(true);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which != SDL_TOUCH_MOUSEID) UICamera::NotePointer(true);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
      UICamera::NotePointer(false);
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
