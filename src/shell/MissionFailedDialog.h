// The level is lost: a word of encouragement, the energy left, try again or back to the list.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"
#include "src/shell/BaseDialog.h"

namespace mechanova {

class ILifeService;
class LocalizedLabel;

class MissionFailedDialog : public BaseDialog {
 public:
  static constexpr const char* IsFirstFailShowKey = "IsFirstFailShow";

  engine::Handle<engine::Text> _lifeCount;
  engine::Handle<LocalizedLabel> _message;

  std::function<void()> onSelectLevelPressed;
  std::function<void()> onTryAgainPressed;

  void SelectLevelPressed();
  void TryAgainPressed();
  // The back key goes to the level list.
  void CloseAction() override { SelectLevelPressed(); }

  // "FailText1" the first time of the player's life, "FailText2" to "FailText6" after.
  static std::string NextMessageKey();

 protected:
  void Awake() override;
  void OnOpen(const DialogParams& param) override;
  void Update() override { RefreshLives(); }

 private:
  void RefreshLives();

  ILifeService* _lifeService = nullptr;
};

}  // namespace mechanova
