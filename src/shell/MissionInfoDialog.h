// The mission notice at the start of a level (only OK) and the pause menu (select level,
// options, continue). Its message is the level's own for levels 1 to 3 and one of three
// general ones after that.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Object.h"
#include "src/shell/BaseDialog.h"

namespace mechanova {

class LocalizedLabel;

class MissionInfoDialog : public BaseDialog {
 public:
  engine::Handle<engine::GameObject> _buttonSelectLevel;
  engine::Handle<engine::GameObject> _buttonOptions;
  engine::Handle<engine::GameObject> _buttonContinue;
  engine::Handle<engine::GameObject> _buttonOk;
  engine::Handle<LocalizedLabel> _message;
  engine::Handle<LocalizedLabel> _title;

  std::function<void()> onOptionsPressed;
  std::function<void()> onSelectLevelPressed;
  std::function<void()> onContinuePressed;

  bool IsStartVariant() const { return _isStart; }

  void OptionsPressed();
  void SelectLevelPressed();
  void ContinuePressed();
  void OkPressed() { Close(); }
  // The back key continues the game.
  void CloseAction() override { ContinuePressed(); }

  // The message key for a level: its own for 1 to 3, "MissionText4" to "MissionText6" at
  // random after that.
  static std::string MessageKey(int level);

 protected:
  void OnOpen(const DialogParams& param) override;

 private:
  bool _isStart = false;
};

}  // namespace mechanova
