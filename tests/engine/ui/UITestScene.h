// A small screen for the UI tests: a headless 1280 x 720 display, the input and UI modules,
// a "UI Root" with its "UICamera" (layer kUiLayer), a "GameCamera" seeing the game layer
// through the physics point query, and a "DialogCanvas" on kDialogLayer. Touches are
// injected as input events exactly as a finger would send them.
#pragma once

#include <string>
#include <vector>

#include "engine/input/InputInjector.h"
#include "engine/input/InputModule.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "support/EngineFixture.h"

namespace ui_test {

constexpr int kGameLayer = 0;
constexpr int kUiLayer = 5;
constexpr int kDialogLayer = 6;

// Writes every event it hears, as "Name:Event", into a shared log.
class EventLog : public engine::Component, public engine::IUIEventHandler {
 public:
  explicit EventLog(std::vector<std::string>* log) : _log(log) {}

  void OnPress(bool down) override { Add(down ? "Press" : "Release"); }
  void OnClick() override { Add("Click"); }
  void OnHover(bool over) override { Add(over ? "HoverIn" : "HoverOut"); }
  void OnDragStart() override { Add("DragStart"); }
  void OnDragEnd() override { Add("DragEnd"); }
  void OnDrop(engine::GameObject* dragged) override {
    Add("Drop(" + (dragged ? dragged->Name() : std::string("null")) + ")");
  }

 private:
  void Add(const std::string& what) { _log->push_back(GetGameObject().Name() + ":" + what); }
  std::vector<std::string>* _log;
};

class UIScreenTest : public testing_support::EngineFixture {
 protected:
  UIScreenTest() {
    auto& runner = Host().GetRunner();
    runner.AddModule(std::make_unique<engine::InputModule>());
    runner.AddModule(std::make_unique<engine::UIEventSystem>());
    runner.AddModule(std::make_unique<engine::Display>(runner.Options()));

    using namespace engine;
    GameObject* gameCamera = GameObject::Create("GameCamera");
    auto* cam = gameCamera->AddComponent<Camera>();
    cam->orthographicSize = 5.0f;
    cam->cullingMask = Camera::LayerMask({kGameLayer});
    gameCamera->AddComponent<UICamera>()->eventType = UICamera::EventType::World2D;

    root = GameObject::Create("UI Root");
    root->SetLayer(kUiLayer);
    root->GetTransform().SetPosition({1000.0f, 0.0f, 0.0f});  // well away from the game
    root->AddComponent<UIRoot>();
    GameObject* uiCamera = GameObject::Create("UICamera");
    uiCamera->SetLayer(kUiLayer);
    uiCamera->GetTransform().SetParent(&root->GetTransform(), false);
    auto* ui = uiCamera->AddComponent<Camera>();
    ui->depth = 1.0f;
    ui->clearFlags = CameraClearFlags::Depth;
    ui->cullingMask = Camera::LayerMask({kUiLayer});
    uiCamera->AddComponent<UICamera>();

    dialogCanvas = GameObject::Create("DialogCanvas");
    dialogCanvas->SetLayer(kDialogLayer);
    dialogCanvas->GetTransform().SetPosition({-1000.0f, 0.0f, 0.0f});
    dialogCanvas->AddComponent<Canvas>();
  }

  // A UI object under the root at `position` (UI units from the screen's centre).
  engine::GameObject* UIObject(const std::string& name, glm::vec2 position, glm::ivec2 size,
                               engine::GameObject* parent = nullptr, int depth = 0) {
    using namespace engine;
    GameObject* object = GameObject::Create(name);
    object->SetLayer(kUiLayer);
    object->GetTransform().SetParent(&(parent ? parent : root)->GetTransform(), false);
    object->GetTransform().SetLocalPosition({position, 0.0f});
    auto* sprite = object->AddComponent<UISprite>("ButtonWide");
    sprite->width = size.x;
    sprite->height = size.y;
    sprite->depth = depth;
    object->AddComponent<UIBoxCollider>();
    return object;
  }

  // A game object at `position` (world units) with a trigger box collider of `size`, as
  // parts have while the player builds.
  engine::GameObject* GamePart(const std::string& name, glm::vec2 position, glm::vec2 size) {
    engine::GameObject* part = engine::GameObject::Create(name);
    part->SetLayer(kGameLayer);
    part->GetTransform().SetPosition({position, 0.0f});
    auto* box = part->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return part;
  }

  // Screen pixels (origin bottom left) of a UI position or a game world position.
  glm::vec2 UiScreen(glm::vec2 ui) const {
    return {640.0f + ui.x * 720.0f / 1080.0f, 360.0f + ui.y * 720.0f / 1080.0f};
  }
  glm::vec2 GameScreen(glm::vec2 world) const {
    return {640.0f + world.x * 72.0f, 360.0f + world.y * 72.0f};
  }

  void Push(const engine::InputEvent& e) { Host().GetRunner().PushEvent(e); }
  void Down(glm::vec2 p) { Push(engine::InputInjector::TouchDown(p.x, p.y)); }
  void MoveTo(glm::vec2 p) { Push(engine::InputInjector::TouchMove(p.x, p.y)); }
  void Up(glm::vec2 p) { Push(engine::InputInjector::TouchUp(p.x, p.y)); }
  // Down, one frame, up, one frame: the touch's begin and end each reach the dispatcher.
  void Tap(glm::vec2 p) {
    Down(p);
    Step();
    Up(p);
    Step();
  }
  // Down at `from`, then moves in `steps` frames to `to`, then up there.
  void DragPath(glm::vec2 from, glm::vec2 to, int steps = 8) {
    Down(from);
    Step();
    for (int i = 1; i <= steps; ++i) {
      MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
      Step();
    }
    Up(to);
    Step();
  }

  engine::GameObject* root = nullptr;
  engine::GameObject* dialogCanvas = nullptr;
};

}  // namespace ui_test
