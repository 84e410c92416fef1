// A general message with an icon, an action button and a close button (no hints left, not
// enough gems, ...).
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/scene/Object.h"
#include "src/shell/BaseDialog.h"

namespace mechanova {

class LocalizedLabel;

class CommonDialog : public BaseDialog {
 public:
  engine::Handle<LocalizedLabel> _message;
  engine::Handle<LocalizedLabel> _actionText;
  // Indexed by ItemIcon: 0 time, 1 gem, 2 hints, 3 energy.
  std::array<engine::Handle<engine::GameObject>, 4> _icons;

  std::function<void()> onCompleteAction;
  std::function<void()> onCloseAction;

  void SetMessage(const std::string& localKey);
  void SetActionText(const std::string& localKey);
  void SetMessageString(const std::string& message);
  void SetActionString(const std::string& action);
  void SetText(const std::string& messageLocalKey, const std::string& actionLocalKey);
  void ShowIcon(int itemIcon);

  void CompletePress();
  void ClosePress();
  // The back key only closes: neither action runs.
  void CloseAction() override { Close(); }
};

}  // namespace mechanova
