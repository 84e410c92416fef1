// A headless engine with the game's content and layer matrix, a game camera, a play area
// and a stand-in selection ring that records what the parts tell it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "content/Content.h"
#include "content/parts/PhysicsLayers.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputModule.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventSystem.h"
#include "src/controls/IFeedbackControl.h"
#include "src/level/GameManager.h"
#include "src/parts/BaseObject.h"
#include "support/EngineFixture.h"

namespace parts_test {

// The selection ring as far as the parts see it: it selects, remembers the forbidden flag
// and counts dismissals. The real ring lives with the construction controls.
class RecordingRing : public engine::Component, public mechanova::IFeedbackControl {
 public:
  mechanova::BaseObject* ActiveObject() const override { return active.Get(); }
  bool IsForbiddenPosition() const override { return forbidden; }
  engine::BoxCollider2D* ScreenBounds() const override { return bounds.Get(); }
  void SetActiveGameObject(mechanova::BaseObject* object) override {
    active = object;
    ++selections;
  }
  void ForbiddenPosition(bool isForbidden) override { forbidden = isForbidden; }
  void Disable() override {
    ++disables;
    if (!forbidden) active.Reset();
  }
  void Deactivate() override { active.Reset(); }

  engine::Handle<mechanova::BaseObject> active;
  engine::Handle<engine::BoxCollider2D> bounds;
  bool forbidden = false;
  int selections = 0;
  int disables = 0;
};

class PartsFixture : public testing_support::EngineFixture {
 protected:
  PartsFixture() {
    mechanova::RegisterContent();
    mechanova::layers::ApplyCollisionMatrix();
    // The flask's crystal wobbles and the flip turns through tweens.
    Host().GetRunner().AddModule(std::make_unique<engine::TweenManager>());
    auto* cameraObject = engine::GameObject::Create("GameCamera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 5.625f;  // 20 x 11.25 world units on 1280 x 720
    camera->backgroundColor = engine::Color::FromBytes(63, 138, 216);
    zone = engine::GameObject::Create(mechanova::GameManager::GameZoneName);
  }

  // Touches reach the parts through the game camera's dispatcher, as in the game.
  void EnableTouches() {
    Host().GetRunner().AddModule(std::make_unique<engine::InputModule>());
    Host().GetRunner().AddModule(std::make_unique<engine::UIEventSystem>());
    auto* dispatcher = camera->GetGameObject().AddComponent<engine::UICamera>();
    dispatcher->eventType = engine::UICamera::EventType::World2D;
  }
  void EnableDisplay() {
    display = &Host().GetRunner().AddModule(
        std::make_unique<engine::Display>(Host().GetRunner().Options()));
  }

  RecordingRing* AddRing(glm::vec2 boundsSize = {20.0f, 11.25f}) {
    auto* object = engine::GameObject::Create(mechanova::IFeedbackControl::ObjectName);
    auto* area = object->AddComponent<engine::BoxCollider2D>();
    area->SetSize(boundsSize);
    area->SetIsTrigger(true);
    // The ring's box marks an area; it is no part and takes no touches.
    object->SetLayer(mechanova::layers::IgnoreRaycast);
    auto* ring = object->AddComponent<RecordingRing>();
    ring->bounds = area;
    return ring;
  }

  // A part from its template, placed in the play area.
  template <class T = mechanova::BaseObject>
  T* Spawn(const std::string& path, glm::vec2 at, float angle = 0.0f) {
    engine::GameObject* object =
        engine::Templates::Instantiate(path, {at, 0.0f}, {0.0f, 0.0f, angle});
    EXPECT_NE(object, nullptr) << path;
    if (!object) return nullptr;
    object->GetTransform().SetParent(&zone->GetTransform(), true);
    return object->GetComponent<T>();
  }

  // Screen pixels of a world point, through the game camera.
  glm::vec2 ScreenOf(glm::vec2 world) const {
    glm::vec3 s = camera->WorldToScreenPoint({world, 0.0f});
    return {s.x, s.y};
  }

  std::filesystem::path Screenshot(const std::string& name) {
    auto path = std::filesystem::temp_directory_path() / ("mechanova-" + name + ".png");
    if (display) display->SaveScreenshot(path.string());
    return path;
  }

  engine::Camera* camera = nullptr;
  engine::GameObject* zone = nullptr;
  engine::Display* display = nullptr;
};

}  // namespace parts_test
