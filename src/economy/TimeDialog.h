// Out of time in a level: watch an advert for more time, or lose the level.
#pragma once

#include <functional>

#include "src/shell/BaseDialog.h"

namespace mechanova {

class TimeDialog : public BaseDialog {
 public:
  // Set by the opener: yes shows the advert, no ends the level as lost.
  std::function<void()> YesClick;
  std::function<void()> NoClick;

  void Yes();
  void No();
  // The back key declines.
  void CloseAction() override { No(); }
};

}  // namespace mechanova
