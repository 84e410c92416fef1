/*
 * Creates dialogs through a factory, hangs them under the dialog canvas and tracks them by class.
 * OpenDialog blocks the toolkit's input, creates and parents the dialog, records it, then
 * activates and opens it. The close callback handed to the dialog undoes this in turn: it drops
 * the record, schedules a look at the input block, and runs the caller's onClose last. The records
 * are handles, so a dialog destroyed without closing reads as null and is skipped by the lookups.
 */
#include "src/shell/DialogService.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UICamera.h"
#include "src/core/MainBootstrapper.h"
#include "src/core/SettingsService.h"

namespace mechanova {

namespace {

engine::Canvas* FindDialogCanvas() {
  for (engine::Canvas* canvas : engine::Canvas::All()) {
    // During a scene change the old canvas may still be listed, and a dialog hung there would go
    // with it.
    if (canvas->IsDestroying() || canvas->GetGameObject().IsDestroying()) continue;
    if (canvas->GetGameObject().Name() == DialogService::kDialogCanvas) return canvas;
  }
  return nullptr;
}

}  // namespace

DialogService::DialogService() : _settings(ServiceLocator::Get<ISettingsService>()) {}

BaseDialog* DialogService::OpenDialog(detail::TypeKey type, const DialogFactory& create,
                                      bool requireInternetConnection, std::function<void()> onClose,
                                      DialogParams param) {
  if (requireInternetConnection) return nullptr;
  // Another open dialog may already have blocked the input, so a failed creation restores this
  // value instead of clearing the block.
  bool wasDisabled = engine::UICamera::IsDisabled;
  engine::UICamera::IsDisabled = true;

  BaseDialog* dialog = nullptr;
  try {
    dialog = create();
  } catch (...) {
    engine::UICamera::IsDisabled = wasDisabled;  // nothing opened, nothing to wait for
    throw;
  }
  if (engine::Canvas* canvas = FindDialogCanvas()) {
    dialog->GetTransform().SetParent(&canvas->GetTransform(), false);
  }
  // Keeps one entry per class and moves a reopened class to the back, where GetLastDialog looks
  // first.
  Forget(type);
  std::erase_if(_openedDialogs, [](const auto& entry) { return !entry.second.IsValid(); });
  _openedDialogs.emplace_back(type, dialog);

  dialog->GetGameObject().SetActive(true);
  dialog->Open(
      [this, type, onClose = std::move(onClose)] {
        Forget(type);
        ScheduleRelease();
        if (onClose) onClose();
      },
      param);
  return dialog;
}

void DialogService::Forget(detail::TypeKey type) {
  std::erase_if(_openedDialogs, [type](const auto& entry) { return entry.first == type; });
}

void DialogService::ScheduleRelease() {
  // Real time: a dialog closed while the game is paused must still give the input back.
  if (auto* boot = engine::SceneManager::FindObjectOfType<MainBootstrapper>()) {
    // Counted from the last close: an earlier close's check must not release it sooner.
    boot->CancelInvoke("DisableUICamera");
    // The bootstrapper may be gone when the delay ends, so the callback holds a handle, not the
    // pointer.
    engine::Handle<MainBootstrapper> host(boot);
    boot->Invoke(
        "DisableUICamera", kReleaseDelay,
        [host] {
          if (MainBootstrapper* b = host.Get()) b->DisableUICamera();
        },
        true);
  }
}

BaseDialog* DialogService::OpenedDialog(detail::TypeKey type) const {
  for (const auto& [key, dialog] : _openedDialogs) {
    if (key == type) return dialog.Get();
  }
  return nullptr;
}

BaseDialog* DialogService::GetLastDialog() const {
  for (auto it = _openedDialogs.rbegin(); it != _openedDialogs.rend(); ++it) {
    if (BaseDialog* dialog = it->second.Get()) return dialog;
  }
  return nullptr;
}

bool DialogService::HasOpenedDialogs() const {
  // A dialog that went with its scene without closing no longer counts.
  return std::any_of(_openedDialogs.begin(), _openedDialogs.end(),
                     [](const auto& entry) { return entry.second.IsValid(); });
}

void RegisterDialogService() {
  ServiceLocator::RegisterService<IDialogService>(std::make_unique<DialogService>(), false);
}

}  // namespace mechanova
