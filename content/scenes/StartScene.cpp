#include "content/Content.h"
#include "content/scenes/Scenes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "src/core/MainBootstrapper.h"

namespace mechanova {

namespace {

void BuildStartScene(engine::Scene& scene) {
  auto* boot = engine::GameObject::Create("Bootstrapper", &scene);
  boot->AddComponent<MainBootstrapper>();
}

}  // namespace

void RegisterScenes() {
  engine::SceneManager::RegisterScene(kStartScene, BuildStartScene);
}

}  // namespace mechanova
