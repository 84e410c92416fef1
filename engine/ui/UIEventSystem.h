// The UI module: runs the event dispatcher (UICamera.h) each frame after the input module
// and keeps the drawing order of UI widgets and dialog graphics up to date before the display
// draws. Install it after the input module and before the display.
#pragma once

#include "engine/scene/Runner.h"

namespace engine {

class UIEventSystem : public EngineModule {
 public:
  UIEventSystem();
  ~UIEventSystem() override;

  // Notes whether the pointer is a mouse (it hovers) or a finger.
  void OnEvent(const InputEvent& event) override;
  // Delivers this frame's touches and the pointer's hover.
  void BeginFrame() override;
  // Sorting orders of widgets and graphics, the canvases' cameras and layers.
  void Render() override;
};

}  // namespace engine
