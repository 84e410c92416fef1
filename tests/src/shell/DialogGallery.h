// A bare scene for looking at one dialog at a time: the start-up component, a camera and the
// dialog canvas, with the game's content registered.
#pragma once

#include "ShellFixture.h"
#include "content/dialogs/DialogKit.h"
#include "src/core/MainBootstrapper.h"
#include "src/shell/IDialogService.h"

namespace mechanova::tests {

class DialogGalleryTest : public ShellTest {
 protected:
  DialogGalleryTest() {
    RegisterContent();
    engine::SceneManager::RegisterScene("Gallery", [](engine::Scene& scene) {
      engine::GameObject::Create("Bootstrapper", &scene)->AddComponent<MainBootstrapper>();
      auto* camera = engine::GameObject::Create("MainCamera", &scene);
      camera->AddComponent<engine::Camera>()->backgroundColor =
          engine::Color::FromBytes(27, 75, 138);
      dialog_kit::CreateDialogCanvas(&scene);
    });
    engine::SceneManager::LoadScene("Gallery");
    Step();
    dialogs = ServiceLocator::Get<IDialogService>();
    l10n = engine::LocalizationManager::Instance();
  }

  IDialogService* dialogs = nullptr;
  engine::LocalizationManager* l10n = nullptr;
};

}  // namespace mechanova::tests
