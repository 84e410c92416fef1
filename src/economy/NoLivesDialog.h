// Out of energy: buy some in the store, watch an advert for one unit (offered only when an
// advert is ready), or close.
#pragma once

#include <functional>

#include "engine/scene/Object.h"
#include "src/shell/BaseDialog.h"

namespace mechanova {

class NoLivesDialog : public BaseDialog {
 public:
  engine::Handle<engine::GameObject> _buttonFree;
  // Set by the opener. The close callback has its own name: CloseAction() is the back key's
  // hook of every dialog, and here it closes the same way as the close button.
  std::function<void()> BuyAction;
  std::function<void()> CloseCallback;

  void Buy();
  void Free();
  void CloseClick();
  void CloseAction() override { CloseClick(); }

 protected:
  void OnOpen(const DialogParams& param) override;
};

}  // namespace mechanova
