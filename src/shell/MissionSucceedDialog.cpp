/*
 * Shows a won level's result and passes on the player's choice. Opening only plays the sound;
 * stars and score come separately through SetResult.
 */
#include "src/shell/MissionSucceedDialog.h"

#include "engine/scene/GameObject.h"
#include "src/shell/MissionSounds.h"

namespace mechanova {

void MissionSucceedDialog::OnOpen(const DialogParams& /*param*/) {
  PlayEffect("sfx_level_win");
}

void MissionSucceedDialog::SetResult(int rate, int score, int levelNumber) {
  _levelNumber = levelNumber;
  SetRating(rate);
  SetScore(score);
}

void MissionSucceedDialog::SetRating(int rate) {
  // Every earned star is one of these: the template draws no star of its own.
  for (size_t i = 0; i < _starts.size(); ++i) {
    // With rate 2, indexes 0 and 1 turn on and 2 turns off; stars beyond the rate are switched off
    // explicitly, so a repeated call is right too.
    if (engine::GameObject* star = _starts[i].Get()) star->SetActive(static_cast<int>(i) < rate);
  }
}

void MissionSucceedDialog::SetScore(int score) {
  if (engine::Text* text = _score.Get()) text->text = std::to_string(score);
}

void MissionSucceedDialog::MenuPressed() {
  // The callback is read from this object after Close, so the dialog must outlive that call.
  Close();
  if (onMenuPressed) onMenuPressed();
}

void MissionSucceedDialog::NextLevelPressed() {
  Close();
  if (onNextLevelPressed) onNextLevelPressed();
}

void MissionSucceedDialog::TryAgainPressed() {
  if (onTryAgainPressed) onTryAgainPressed();
  Close();
}

}  // namespace mechanova
