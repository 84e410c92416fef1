// The game scene with its construction controls, on a level made in the test, and a few
// helpers that look at the toolbox, the ring and the camera the way a player sees them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/scene/GameObject.h"
#include "src/controls/CameraMovement.h"
#include "src/controls/FeedbackControl.h"
#include "src/controls/SlidePanel.h"
#include "src/controls/ToolBoxItem.h"
#include "src/controls/ToolBoxItemContainer.h"
#include "src/level/GameSceneFixture.h"

namespace mechanova::testing {

class ControlsTest : public GameSceneTest {
 protected:
  FeedbackControl* Ring() {
    return engine::GameObject::Find(IFeedbackControl::ObjectName)->GetComponent<FeedbackControl>();
  }
  SlidePanel* Panel() {
    return engine::GameObject::Find("UI Root/ToolboxAnchor/Toolbox")->GetComponent<SlidePanel>();
  }
  CameraMovement* Movement() {
    return engine::GameObject::Find("GameCamera")->GetComponent<CameraMovement>();
  }
  engine::Camera* GameCamera() { return engine::Camera::Find("GameCamera"); }
  // The cell of the toolbox list at `index` (child order), or null.
  ToolBoxItemContainer* Cell(size_t index) {
    engine::GameObject* list =
        engine::GameObject::Find("UI Root/ToolboxAnchor/Toolbox/ToolboxGrid");
    if (!list || index >= list->GetTransform().ChildCount()) return nullptr;
    return list->GetTransform()
        .GetChild(index)
        ->GetGameObject()
        .GetComponent<ToolBoxItemContainer>();
  }
  // The first item of a cell still shown there, or null.
  ToolBoxItem* ShownItem(ToolBoxItemContainer* cell) {
    if (!cell) return nullptr;
    for (ToolBoxItem* item : cell->GetGameObject().GetComponentsInChildren<ToolBoxItem>()) {
      if (item->IsShown()) return item;
    }
    return nullptr;
  }
  glm::vec2 WorldToScreen(glm::vec2 world) {
    glm::vec3 s = GameCamera()->WorldToScreenPoint({world, 0.0f});
    return {s.x, s.y};
  }
  glm::vec2 UiToScreen(const engine::GameObject& object) {
    glm::vec3 s =
        engine::Camera::Find("UICamera")->WorldToScreenPoint(object.GetTransform().Position());
    return {s.x, s.y};
  }
  // A finger goes down at `from`, moves to `to` in `steps` frames, and lifts.
  void Swipe(glm::vec2 from, glm::vec2 to, int steps = 10, int finger = 0) {
    auto& runner = Host().GetRunner();
    runner.PushEvent(engine::InputInjector::TouchDown(from.x, from.y, finger));
    Step();
    for (int i = 1; i <= steps; ++i) {
      glm::vec2 p = from + (to - from) * (static_cast<float>(i) / steps);
      runner.PushEvent(engine::InputInjector::TouchMove(p.x, p.y, finger));
      Step();
    }
    Step(3);
    runner.PushEvent(engine::InputInjector::TouchUp(to.x, to.y, finger));
    Step(2);
  }
  // A finger taps a part where it stands.
  // Waits long enough after it that the next touch is no double tap.
  void TapPart(const std::string& id, glm::vec2 offset = {0.0f, 0.0f}) {
    BaseObject* part = PartById(id);
    ASSERT_NE(part, nullptr) << id;
    const glm::vec2 at = WorldToScreen(glm::vec2(part->GetTransform().Position()) + offset);
    Swipe(at, at, 1);
    StepGameSeconds(0.6);
  }
  // A finger goes down at the first point, moves through the others, and lifts at the last.
  void DragAlong(const std::vector<glm::vec2>& points, int stepsPerLeg = 10) {
    auto& runner = Host().GetRunner();
    runner.PushEvent(engine::InputInjector::TouchDown(points[0].x, points[0].y));
    Step();
    for (size_t leg = 1; leg < points.size(); ++leg) {
      for (int i = 1; i <= stepsPerLeg; ++i) {
        glm::vec2 p = points[leg - 1] +
                      (points[leg] - points[leg - 1]) * (static_cast<float>(i) / stepsPerLeg);
        runner.PushEvent(engine::InputInjector::TouchMove(p.x, p.y));
        Step();
      }
    }
    Step(10);
    runner.PushEvent(engine::InputInjector::TouchUp(points.back().x, points.back().y));
    Step(2);
  }
  void OpenToolbox() {
    Tap("UI Root/ToolboxAnchor/Toolbox/ButtonArrow");
    StepGameSeconds(0.5);
  }
  std::filesystem::path Screenshot(const std::string& name) {
    auto path = std::filesystem::temp_directory_path() / ("mechanova-controls-" + name + ".png");
    if (engine::Display* display = engine::Display::Current())
      display->SaveScreenshot(path.string());
    return path;
  }
};

}  // namespace mechanova::testing
