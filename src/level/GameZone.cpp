/*
 * Forwards a press to the selection control's Disable; releases do nothing, nor does an absent
 * control.
 */
#include "src/level/GameZone.h"

#include "src/controls/IFeedbackControl.h"

namespace mechanova {

void GameZone::OnPress(bool isPressed) {
  if (!isPressed) return;
  if (IFeedbackControl* feedback = IFeedbackControl::Find()) feedback->Disable();
}

}  // namespace mechanova
