// The game scene's mission dialogs, as the level controller opens them. Implemented by the
// scene's dialog controller; while absent, no dialog opens and the flow goes on without it.
#pragma once

#include <functional>
#include <string>

namespace mechanova {

class IDialogController {
 public:
  virtual ~IDialogController() = default;

  // The pause menu (it pauses the game).
  virtual void ShowMissionInfoDialog() = 0;
  virtual void ShowMissionFailedDialog() = 0;
  // Opens the success dialog (it pauses the game).
  virtual void ShowMissionSucceedDialog(int stars, int score, int levelNumber) = 0;

  // Level start: the first level's tutorial, later levels' mission notice (opened with the
  // parameter true). `onClose` runs when the player closes it.
  virtual void OpenTutorialDialog(std::function<void()> onClose) = 0;
  virtual void OpenMissionStartDialog(std::function<void()> onClose) = 0;
  // Out of time: "yes" watches an advert for more time, "no" loses the level.
  virtual void OpenTimeDialog(std::function<void()> onYes, std::function<void()> onNo) = 0;
  // The general message window with its two actions.
  virtual void OpenCommonDialog(const std::string& message, const std::string& action,
                                std::function<void()> onComplete,
                                std::function<void()> onClose) = 0;
};

}  // namespace mechanova
