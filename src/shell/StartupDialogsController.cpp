/*
 * Start counts a run once, however often the component starts in it, then tests the stored count,
 * the shown flag and the level's completion before opening the prompt.
 */
#include "src/shell/StartupDialogsController.h"

#include "src/core/SettingsService.h"
#include "src/core/StorageManager.h"
#include "src/shell/IDialogService.h"
#include "src/shell/RateUsDialog.h"

namespace mechanova {

void StartupDialogsController::Start() {
  _dialogService = ServiceLocator::Get<IDialogService>();
  _settings = ServiceLocator::Get<ISettingsService>();
  int32_t starts = _settings->Get<int32_t>(StartsAmountKey, 0);
  if (!_isInitialized) {
    ++starts;
    _settings->Set<int32_t>(StartsAmountKey, starts);
  }
  // The flag is only read here; opening the dialog does not set it.
  if (starts > 2 && !_settings->Get<bool>(RateUsDialog::IsRateUsShowedKey, false) &&
      StorageManager::Levels().IsLevelCompleted(kPromptLevel)) {
    _dialogService->Open<RateUsDialog>();
  }
  _isInitialized = true;
}

}  // namespace mechanova
