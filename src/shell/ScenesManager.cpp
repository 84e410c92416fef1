#include "src/shell/ScenesManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UICamera.h"
#include "src/core/ResourceLocator.h"
#include "src/shell/IDialogService.h"
#include "src/shell/LoadingDialog.h"

namespace mechanova {

ScenesManager& ScenesManager::Get() {
  if (ScenesManager* manager = Instance.Get()) return *manager;
  auto* object = engine::GameObject::Create("ScenesManager");
  return *object->AddComponent<ScenesManager>();
}

void ScenesManager::Awake() {
  if (ScenesManager* existing = Instance.Get(); existing && existing != this) {
    engine::Destroy(&GetGameObject());
    return;
  }
  Instance = this;
  engine::DontDestroyOnLoad(&GetGameObject());
}

void ScenesManager::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
  if (LoadingDialog* dialog = _loadingDialog.Get()) engine::Destroy(&dialog->GetGameObject());
}

void ScenesManager::LoadLevel(int levelNumber) {
  LoadLevel(levelNumber, -1);
}

void ScenesManager::LoadLevel(int levelNumber, int64_t version) {
  CurrentLevel = levelNumber;
  CurrentLevelVersion = version;
  LadSceneAsync(GameScene);
}

void ScenesManager::LoadScene(const std::string& sceneName, Arguments arguments) {
  sceneArguments = std::move(arguments);
  LadSceneAsync(sceneName);
}

void ScenesManager::LadSceneAsync(const std::string& scene) {
  StartCoroutine(Load(scene));
}

void ScenesManager::LoadMainMenu(bool goToLevels) {
  LoadScene(MainScene, {{GoToLevels, goToLevels}});
}

LoadingDialog* ScenesManager::CurrentLoadingDialog() const {
  return _loadingDialog.Get();
}

engine::Routine ScenesManager::Load(std::string scene) {
  _loading = true;
  // The loading screen carries its own canvas and is kept until the new scene is there:
  // hung under the old scene's dialog canvas it would vanish with that scene, leaving the
  // player a blank screen for the rest of the load.
  engine::GameObject* screen = ResourceLocator::GetInstance(LoadingDialogPath);
  engine::DontDestroyOnLoad(screen);
  auto* dialog = screen->GetComponent<LoadingDialog>();
  if (LoadingDialog* previous = _loadingDialog.Get(); previous && previous != dialog) {
    engine::Destroy(&previous->GetGameObject());
  }
  _loadingDialog = dialog;

  std::shared_ptr<engine::AsyncOperation> operation = engine::SceneManager::LoadSceneAsync(scene);
  while (operation && !operation->IsDone()) {
    if (LoadingDialog* d = _loadingDialog.Get()) d->SetProgress(operation->Progress());
    co_await engine::NextFrame();
  }
  if (LoadingDialog* d = _loadingDialog.Get()) {
    d->SetProgress(1.0f);
    engine::Destroy(&d->GetGameObject());
  }
  _loadingDialog.Reset();
  _loading = false;
  // A dialog that went with the old scene never closed, so nothing would give the input back.
  if (ServiceLocator::Has<IDialogService>() &&
      !ServiceLocator::Get<IDialogService>()->HasOpenedDialogs()) {
    engine::UICamera::IsDisabled = false;
  }
}

}  // namespace mechanova
