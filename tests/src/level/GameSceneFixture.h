// The game scene on a level made in the test: a headless 1280 x 720 screen with the input,
// tween and UI modules, touches injected as a finger sends them, and a sound player that
// writes down what it is asked to play.
#pragma once

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/parts/PartCatalogue.h"
#include "content/scenes/GameScene.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputModule.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UIEventSystem.h"
#include "src/core/ServiceLocator.h"
#include "src/level/GameManager.h"
#include "src/level/LevelBuilder.h"
#include "src/media/IAudioManager.h"
#include "src/parts/BaseObject.h"
#include "support/EngineFixture.h"

namespace mechanova::testing {

// Writes down every sound asked for, and every cut.
class SoundLog : public engine::Component, public IAudioManager {
 public:
  std::vector<std::string> played;
  int stops = 0;
  void PlaySound(std::string_view name) override { played.emplace_back(name); }
  void Stop() override { ++stops; }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& p : played) n += p == name;
    return n;
  }
};

inline LevelDataObject Part(const std::string& key, glm::vec2 position, const std::string& id,
                            bool hint = false, float angle = 0.0f) {
  LevelDataObject part;
  part.ObjectKey = key;
  part.Position = {position, 0.0f};
  part.Rotation = {0.0f, 0.0f, angle};
  part.ObjectID = id;
  part.IsCartObject = hint;
  return part;
}

class GameSceneTest : public testing_support::EngineFixture {
 protected:
  GameSceneTest() {
    auto& runner = Host().GetRunner();
    runner.AddModule(std::make_unique<engine::InputModule>());
    runner.AddModule(std::make_unique<engine::TweenManager>());
    runner.AddModule(std::make_unique<engine::UIEventSystem>());
    runner.AddModule(std::make_unique<engine::Display>(runner.Options()));
    RegisterContent();
    sounds = engine::GameObject::Create("Sounds", &engine::SceneManager::PersistentScene())
                 ->AddComponent<SoundLog>();
  }
  ~GameSceneTest() override { NextGameScene() = GameSceneSetup{}; }

  // Builds the game scene on `level` and runs its first frame.
  void Open(const LevelData& level, int levelNumber = 4) {
    NextGameScene() = GameSceneSetup{levelNumber, level};
    engine::SceneManager::LoadScene(kGameScene);
    BeforeFirstFrame();
    Step();
    manager = engine::GameObject::Find("UI Root")->GetComponent<GameManager>();
    builder = engine::GameObject::Find(LevelBuilder::ObjectName)->GetComponent<LevelBuilder>();
  }

  // Runs once the scene is built, before its first frame.
  virtual void BeforeFirstFrame() {}

  // The parts in the play area (hidden ones too), in child order.
  std::vector<BaseObject*> Parts() {
    std::vector<BaseObject*> parts;
    engine::GameObject* zone = engine::GameObject::Find(GameManager::GameZoneName);
    for (engine::Transform* child : zone->GetTransform().Children()) {
      if (child->GetGameObject().IsDestroying()) continue;
      if (auto* part = child->GetGameObject().GetComponent<BaseObject>()) parts.push_back(part);
    }
    return parts;
  }
  BaseObject* PartById(const std::string& id) {
    for (BaseObject* part : Parts()) {
      if (part->ObjectID == id) return part;
    }
    return nullptr;
  }

  // Screen pixels of a UI object, seen through the UI camera.
  glm::vec2 ScreenOf(const std::string& path) {
    engine::GameObject* object = engine::GameObject::Find(path);
    EXPECT_NE(object, nullptr) << path;
    if (!object) return {};
    engine::Camera* ui = engine::Camera::Find("UICamera");
    glm::vec3 screen = ui->WorldToScreenPoint(object->GetTransform().Position());
    return {screen.x, screen.y};
  }
  // A finger taps the object: down in one frame, up in the next.
  void Tap(const std::string& path) {
    glm::vec2 at = ScreenOf(path);
    Host().GetRunner().PushEvent(engine::InputInjector::TouchDown(at.x, at.y));
    Step();
    Host().GetRunner().PushEvent(engine::InputInjector::TouchUp(at.x, at.y));
    Step();
  }
  // Frames until `seconds` of game time have passed (or as many frames as that takes at full
  // speed, when the game is paused).
  void StepGameSeconds(double seconds) {
    double until = engine::Time::GetTime() + seconds;
    int frames = static_cast<int>(seconds / Host().FrameSeconds()) + 2;
    while (engine::Time::GetTime() + 1e-9 < until && frames-- > 0) Step();
  }

  SoundLog* sounds = nullptr;
  GameManager* manager = nullptr;
  LevelBuilder* builder = nullptr;
};

}  // namespace mechanova::testing
