// A fresh game process for the shell suites: the standard engine modules headless, an empty
// data folder, no services or dialog paths registered yet, and the player's hands: taps on
// scene objects by name (a dialog's button, a menu widget) and the back key.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/Content.h"
#include "content/scenes/Scenes.h"
#include "engine/Modules.h"
#include "engine/input/InputInjector.h"
#include "engine/l10n/LocalizationManager.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UICamera.h"
#include "src/core/BaseBootstrapper.h"
#include "src/core/ResourceLocator.h"
#include "src/core/ServiceLocator.h"
#include "src/core/StorageManager.h"
#include "src/shell/ScenesManager.h"
#include "src/shell/StartupDialogsController.h"
#include "support/EngineFixture.h"
#include "support/Player.h"

namespace mechanova::tests {

class ShellTest : public testing_support::EngineFixture {
 protected:
  ShellTest() { engine::InstallStandardModules(Host().GetRunner()); }
  ~ShellTest() override {
    engine::SceneManager::UnloadAll();
    if (auto* l10n = engine::LocalizationManager::Instance()) l10n->ChangeLanguage("en");
  }

  // What a new process would start with, for a test that quits and starts the game again.
  static void Restart() {
    StorageManager::Reset();
    ServiceLocator::Reset();
    ResourceLocator::Reset();
    engine::PreferenceStorage::Close();
    BaseBootstrapper::IsInitialized = false;
    engine::UICamera::IsDisabled = false;
    engine::Time::SetTimeScale(1.0f);
    StartupDialogsController::_isInitialized = false;
    if (auto* l10n = engine::LocalizationManager::Instance()) l10n->ChangeLanguage("en");
  }

  // A finger down and up on the object at `path` (see Player.h); false, and a failure, when
  // the touch cannot reach it.
  bool TapOn(const std::string& path) { return GetPlayer().Tap(path); }
  // A finger down and up at a screen point, whatever takes it.
  void TapAt(glm::vec2 at) {
    auto& runner = Host().GetRunner();
    runner.PushEvent(engine::InputInjector::TouchDown(at.x, at.y));
    Step();
    runner.PushEvent(engine::InputInjector::TouchUp(at.x, at.y));
    Step();
  }
  void PressBack() {
    auto& runner = Host().GetRunner();
    runner.PushEvent(engine::InputInjector::BackButtonDown());
    Step();
    runner.PushEvent(engine::InputInjector::BackButtonUp());
    Step();
  }
  void Seconds(double seconds) { Host().StepSeconds(seconds); }

  // The game as the program starts it: the content registered, the start-up scene loaded.
  void StartGame() {
    RegisterContent();
    engine::SceneManager::LoadScene(kStartScene);
  }
  // Steps until `scene` is the active scene and no load is under way.
  bool WaitForScene(const std::string& scene, int maxFrames = 900) {
    return Host().StepUntil(
        [&] {
          return engine::SceneManager::GetActiveScene().Name() == scene &&
                 !engine::SceneManager::IsLoading() &&
                 !(ScenesManager::Instance && ScenesManager::Instance->IsLoading());
        },
        maxFrames);
  }

  // Writes the last frame to $MECHANOVA_SHOTS/<name>.png when that folder is named (to look at
  // the screens); does nothing otherwise.
  static void Shot(const std::string& name) {
    const char* folder = std::getenv("MECHANOVA_SHOTS");
    auto* display = engine::Display::Current();
    if (!folder || !display) return;
    display->SaveScreenshot(std::string(folder) + "/" + name + ".png");
  }
};

}  // namespace mechanova::tests
