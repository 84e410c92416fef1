// The level is won: its stars (as many as were earned), the score, and next level, try again
// or the main menu.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"
#include "src/shell/BaseDialog.h"

namespace mechanova {

class MissionSucceedDialog : public BaseDialog {
 public:
  // The earned-star pictures in order, off until SetRating.
  std::vector<engine::Handle<engine::GameObject>> _starts;
  engine::Handle<engine::Text> _score;
  int _levelNumber = 0;

  std::function<void()> onMenuPressed;
  std::function<void()> onNextLevelPressed;
  std::function<void()> onTryAgainPressed;

  void SetResult(int rate, int score, int levelNumber);
  // Shows `rate` stars (1 to 3).
  void SetRating(int rate);
  void SetScore(int score);
  int LevelNumber() const { return _levelNumber; }

  void MenuPressed();
  void NextLevelPressed();
  void TryAgainPressed();
  // The back key goes on to the next level.
  void CloseAction() override { NextLevelPressed(); }

 protected:
  void OnOpen(const DialogParams& param) override;
};

}  // namespace mechanova
