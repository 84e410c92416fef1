// The rate-us prompt at start: shown once in the player's life, from the third run of the
// game on, once level 5 is completed.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ResetRegistry.h"

namespace mechanova {

class IDialogService;
class ISettingsService;

class StartupDialogsController : public engine::Component {
 public:
  static constexpr const char* StartsAmountKey = "StartsAmount";
  static constexpr int kPromptLevel = 5;

  // False until the component first starts in this run of the game.
  static inline bool _isInitialized = false;
  static inline const bool kResetHook =
      engine::ResetRegistry::Add("StartupDialogsController", [] { _isInitialized = false; });

 protected:
  void Start() override;

 private:
  IDialogService* _dialogService = nullptr;
  ISettingsService* _settings = nullptr;
};

}  // namespace mechanova
