// The dialog service: opens every pop-up by class from its registered template, hangs it under
// the scene's "DialogCanvas", tracks which classes are open (the newest last) and keeps the
// UI toolkit's input blocked while any is open.
//
//   auto* failed = dialogs->Open<MissionFailedDialog>(false, [] { ... });
//   failed->onTryAgainPressed = ...;   // OnOpen has already run
//
// The returned pointer is for use in the same frame; keep a handle beyond it.
#pragma once

#include <any>
#include <functional>
#include <vector>

#include "src/core/ResourceLocator.h"
#include "src/core/ServiceLocator.h"
#include "src/shell/BaseDialog.h"

namespace mechanova {

class IDialogService : public IService {
 public:
  // Null when the dialog needs an internet connection (none is assumed); a class without a
  // loadable template throws RegistryError("Resource not available.").
  template <class TDialog>
  TDialog* Open(bool requireInternetConnection = false, std::function<void()> onClose = {},
                DialogParams param = {}) {
    static_assert(std::is_base_of_v<BaseDialog, TDialog>, "dialogs derive from BaseDialog");
    BaseDialog* dialog = OpenDialog(
        detail::KeyOf<TDialog>(), [] { return ResourceLocator::GetInstance<TDialog>(); },
        requireInternetConnection, std::move(onClose), std::move(param));
    return static_cast<TDialog*>(dialog);
  }

  // Closes the tracked instance of TDialog, if any.
  template <class TDialog>
  void Close() {
    if (BaseDialog* dialog = OpenedDialog(detail::KeyOf<TDialog>())) dialog->Close();
  }

  template <class TDialog>
  TDialog* GetOpenedDialog() const {
    return static_cast<TDialog*>(OpenedDialog(detail::KeyOf<TDialog>()));
  }

  // The most recently opened dialog still tracked, or null.
  virtual BaseDialog* GetLastDialog() const = 0;
  // True while at least one dialog is open.
  virtual bool HasOpenedDialogs() const = 0;

 protected:
  using DialogFactory = std::function<BaseDialog*()>;
  virtual BaseDialog* OpenDialog(detail::TypeKey type, const DialogFactory& create,
                                 bool requireInternetConnection, std::function<void()> onClose,
                                 DialogParams param) = 0;
  virtual BaseDialog* OpenedDialog(detail::TypeKey type) const = 0;
};

}  // namespace mechanova
