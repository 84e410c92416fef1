#include "src/core/MainBootstrapper.h"

#include "engine/input/Input.h"
#include "engine/l10n/LocalizationManager.h"
#include "engine/platform/Guid.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/Display.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UICamera.h"
#include "src/core/FileStorageService.h"
#include "src/core/ResourceLocator.h"
#include "src/core/SettingsService.h"
#include "src/economy/AdsService.h"
#include "src/economy/GameInfoServices.h"
#include "src/economy/LifeService.h"
#include "src/economy/SceduleService.h"
#include "src/economy/ShopService.h"
#include "src/level/TipsService.h"
#include "src/net/PlatformService.h"
#include "src/shell/DialogService.h"

namespace mechanova {

// Dialog classes are declared here only to key the resource table; each is defined with
// its dialog.
class OptionsDialog;
class MissionFailedDialog;
class MissionInfoDialog;
class MissionSucceedDialog;
class StoreDialog;
class CommonDialog;
class RateUsDialog;
class TutorialDialog;
class TimeDialog;
class NoLivesDialog;

void MainBootstrapper::Initialize() {
  if (IsInitialized) return;
  IsInitialized = true;
  engine::Time::SetTargetFrameRate(60);
  engine::TweenSettings::defaultTimeScaleIndependent = true;
  KeepLocalization();
  RegestrationDialogs();
  RegestrationServices();
  RegestrationEditorService();
}

void MainBootstrapper::KeepLocalization() {
  // The manager is a process-wide object, not a scene object, so it outlives every scene as
  // long as something owns it; the start-up makes sure something does.
  static std::unique_ptr<engine::LocalizationManager> manager;
  if (!engine::LocalizationManager::HasInstance()) {
    manager = std::make_unique<engine::LocalizationManager>();
    manager->MakeInstance();
  }
}

void MainBootstrapper::RegestrationDialogs() {
  ResourceLocator::Register<OptionsDialog>("Dialogs/OptionsDialog");
  ResourceLocator::Register<MissionFailedDialog>("Dialogs/MissionFailedDialog");
  ResourceLocator::Register<MissionInfoDialog>("Dialogs/MissionInfoDialog");
  ResourceLocator::Register<MissionSucceedDialog>("Dialogs/MissionSucceedDialog");
  ResourceLocator::Register<StoreDialog>("Dialogs/StoreDialog");
  ResourceLocator::Register<CommonDialog>("Dialogs/CommonDialog");
  ResourceLocator::Register<RateUsDialog>("Dialogs/RateUsDialog");
  ResourceLocator::Register<TutorialDialog>("Dialogs/TutorialDialog");
  ResourceLocator::Register<TimeDialog>("Dialogs/TimeDialog");
  ResourceLocator::Register<NoLivesDialog>("Dialogs/NoLivesDialog");
}

void MainBootstrapper::RegestrationServices() {
  // The order is the contract: each service resolves the ones above it when created.
  RegisterFileStorageService();  // 1 IFileStorageService
  RegisterSettingsService();     // 2 ISettingsService
  RegisterDialogService();       // 3 IDialogService
  RegisterGameInfoServices();    // 4 IGameInfoServices
  RegisterAdsService();          // 5 IAdsService
  RegisterSceduleService(this);  // 6 ISceduleService, its check runs on this component
  RegisterLifeService();         // 7 ILifeService
  RegisterTipsService();         // 8 ITipsService
  RegisterShopService(this);     // 9 IShopService, its advert poll runs on this component
}

void MainBootstrapper::RegestrationEditorService() {
  RegisterPlatformService(this);  // 10 IPlatformService, its requests run on this component
}

void MainBootstrapper::DisableUICamera() {
  engine::UICamera::IsDisabled = ServiceLocator::Get<IDialogService>()->HasOpenedDialogs();
}

std::string MainBootstrapper::ScreenshotPath() {
  // Inside the data folder: the bare name glued to the folder's path would land beside it.
  return (engine::Paths::DataPath() / (engine::Guid::NewGuid() + "_scr.png")).string();
}

void MainBootstrapper::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::S)) return;
  auto* display = engine::Display::Current();
  if (!display) return;
  std::string path = ScreenshotPath();
  if (display->SaveScreenshot(path)) engine::Log::Info("Screenshot " + path);
}

}  // namespace mechanova
