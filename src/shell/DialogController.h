// The game scene's dialogs and the flow between them: the pause menu, failure with retry or
// the level list, success with next level, retry or the menu, options during play, the store
// at a tab, the common message. Leaving a level may first show an interstitial advert, at
// most one every 3 minutes.
#pragma once

#include <functional>
#include <string>

#include "engine/platform/DateTime.h"
#include "engine/scene/Component.h"
#include "src/shell/IDialogController.h"

namespace mechanova {

class IAdsService;
class IDialogService;
class ILifeService;

class DialogController : public engine::Component, public IDialogController {
 public:
  static constexpr const char* CompleteZone = "completevideo2";
  static constexpr const char* FailZone = "failVideo2";
  static constexpr int kIntersentialMinutes = 3;
  static constexpr float kResumeDelay = 0.9f;  // real seconds, as a closing dialog's life
  // The last level there is: its next level is the level list.
  static constexpr int kLastLevel = 40;

  ILifeService* _lifeService = nullptr;

  void ShowMissionInfoDialog() override;
  void ShowOptionsInGameDialog();
  void ShowOptionsDialog();
  void ShowMissionFailedDialog() override;
  void ShowMissionSucceedDialog(int starsCount, int score, int levelNumber) override;
  void ShowMissionList();
  void ShowMainMenu();
  void LoadNextLevel();
  void TryAgainSuccess();
  void TryAgain();
  void ShowCommonMessage(const std::string& messageLocalKey, const std::string& actionLocalKey,
                         int itemIcon, std::function<void()> onCompleteAction,
                         std::function<void()> onCloseAction);
  void ShowStore(int category);
  void ShowStoreGemsCategory() { ShowStore(0); }
  void ShowStoreLifeCategory() { ShowStore(1); }
  void ShowStoreHintsCategory() { ShowStore(3); }

  // What the level controller opens.
  void OpenTutorialDialog(std::function<void()> onClose) override;
  void OpenMissionStartDialog(std::function<void()> onClose) override;
  void OpenTimeDialog(std::function<void()> onYes, std::function<void()> onNo) override;
  void OpenCommonDialog(const std::string& message, const std::string& action,
                        std::function<void()> onComplete, std::function<void()> onClose) override;

  // Runs `continuation` after an interstitial of `zone` when one is due and ready, else now.
  void AdvertGate(const std::string& zone, std::function<void()> continuation);

 protected:
  void Awake() override;

 private:
  engine::Routine ResumeAfterDelay();
  void StartResume();
  static void Pause(bool pause);
  static IDialogService* Dialogs();
  static IAdsService* Ads();
};

}  // namespace mechanova
