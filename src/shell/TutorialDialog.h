// The first level's welcome: how to build a machine, with a skip button that appears after two
// seconds of game time.
#pragma once

#include "engine/scene/Object.h"
#include "src/shell/BaseDialog.h"

namespace mechanova {

class TutorialDialog : public BaseDialog {
 public:
  static constexpr float kSkipDelay = 2.0f;

  engine::Handle<engine::GameObject> _buttonSkip;

  void SkipPressed() { Close(); }

 protected:
  void OnOpen(const DialogParams& param) override;
};

}  // namespace mechanova
