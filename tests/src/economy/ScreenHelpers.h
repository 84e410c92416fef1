// A screen for the economy's screens: the display, input and UI event modules on the test
// host, and a finger that taps a dialog-layer graphic where the player would see it.
#pragma once

#include <filesystem>
#include <string>

#include "engine/input/InputInjector.h"
#include "engine/input/InputModule.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runner.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEventSystem.h"
#include "support/EngineFixture.h"

namespace mechanova::tests {

inline void AddScreenModules(engine::Runner& runner) {
  runner.AddModule(std::make_unique<engine::InputModule>());
  runner.AddModule(std::make_unique<engine::TweenManager>());  // dialogs fade in and out
  runner.AddModule(std::make_unique<engine::UIEventSystem>());
  runner.AddModule(std::make_unique<engine::Display>(runner.Options()));
}

// Screen pixels (origin bottom left) of the middle of a dialog-layer graphic.
inline glm::vec2 ScreenPointOf(const engine::GameObject& object) {
  auto* graphic = object.GetComponent<engine::Graphic>();
  engine::Canvas* canvas = graphic ? graphic->GetCanvas() : nullptr;
  if (!canvas || !canvas->GetCamera()) return {-1, -1};
  auto corners = graphic->WorldCorners();
  glm::vec3 middle = (corners[0] + corners[2]) * 0.5f;
  return glm::vec2(canvas->GetCamera()->WorldToScreenPoint(middle));
}

// A finger down and up on the object, then the frames the touch takes to arrive.
inline void Tap(testing_support::EngineFixture& /*fixture*/, engine::TestHost& host,
                const engine::GameObject& object) {
  glm::vec2 at = ScreenPointOf(object);
  engine::InputInjector::Tap(at.x, at.y);
  host.Step(3);
}

inline std::string SaveScreen(const std::string& name) {
  auto path = std::filesystem::temp_directory_path() / ("mechanova-" + name + ".png");
  engine::Display::Current()->SaveScreenshot(path.string());
  return path.string();
}

}  // namespace mechanova::tests
