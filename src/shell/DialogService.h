// The dialog service of the game (see IDialogService.h).
#pragma once

#include <utility>
#include <vector>

#include "src/shell/IDialogService.h"

namespace mechanova {

class ISettingsService;

class DialogService final : public IDialogService {
 public:
  // Name of the canvas every scene that opens dialogs holds.
  static constexpr const char* kDialogCanvas = "DialogCanvas";
  // Real seconds after a close at which the toolkit's input block is looked at again.
  static constexpr float kReleaseDelay = 0.5f;

  // Takes the settings service from the registry.
  DialogService();

  BaseDialog* GetLastDialog() const override;
  bool HasOpenedDialogs() const override;

 protected:
  BaseDialog* OpenDialog(detail::TypeKey type, const DialogFactory& create,
                         bool requireInternetConnection, std::function<void()> onClose,
                         DialogParams param) override;
  BaseDialog* OpenedDialog(detail::TypeKey type) const override;

 private:
  void Forget(detail::TypeKey type);
  static void ScheduleRelease();

  ISettingsService* _settings;
  // Open dialogs by class, the class opened last at the back.
  std::vector<std::pair<detail::TypeKey, engine::Handle<BaseDialog>>> _openedDialogs;
};

// Start-up: creates the service and registers it as IDialogService. Needs ISettingsService.
void RegisterDialogService();

}  // namespace mechanova
