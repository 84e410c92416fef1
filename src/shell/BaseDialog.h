// The base of every pop-up: the root component of its template. A dialog is created inactive
// and transparent, opened once (its body fades in and drops into place), closed once (its
// close callback runs at once, the body fades and sinks away) and destroyed 0.9 s of real
// time after it started closing, so it animates also while the game is paused.
#pragma once

#include <any>
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"

namespace mechanova {

// Loosely typed values a caller hands to a dialog; each dialog reads what it expects.
using DialogParams = std::vector<std::any>;

// The first element of `param` as a T, or `fallback` when it is absent or of another type.
template <class T>
T FirstParam(const DialogParams& param, T fallback) {
  if (param.empty()) return fallback;
  if (const T* value = std::any_cast<T>(&param.front())) return *value;
  return fallback;
}

class IDialog {
 public:
  virtual ~IDialog() = default;
  virtual void Open(std::function<void()> onClose, const DialogParams& param) = 0;
  virtual void Close() = 0;
};

class BaseDialog : public engine::Component, public IDialog {
 public:
  static constexpr float kOpenSeconds = 0.8f;
  static constexpr float kFadeOutSeconds = 0.5f;
  static constexpr float kSinkSeconds = 0.8f;
  static constexpr float kDropHeight = 100.0f;  // canvas units the body falls from and sinks to
  static constexpr float kDestroyDelay = 0.9f;  // real seconds from Close to destruction
  static constexpr float kShadeSeconds = 0.3f;

  bool IsOpened() const { return _isOpened; }
  bool IsClosed() const { return _isClosed; }
  // Run once, when the dialog starts closing.
  std::function<void()> OnClose;
  // The body that fades and moves; set by the template.
  engine::Handle<engine::CanvasGroup> _dialogPart;
  // The dimmed screen behind the body, if the template has one: it fades with the body and
  // stops taking touches as soon as the dialog closes.
  engine::Handle<engine::CanvasGroup> _shade;

  void Open(std::function<void()> onClose, const DialogParams& param) override;
  void Close() override;

  // What the back key does to this dialog; closing by default.
  virtual void CloseAction() { Close(); }

 protected:
  void Awake() override;

  virtual void OnOpen(const DialogParams& /*param*/) {}
  virtual void PlayOpenAnimation();
  virtual void PlayCloseAnimation();

 private:
  bool _isOpened = false;
  bool _isClosed = false;
};

}  // namespace mechanova
