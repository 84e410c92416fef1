// Desktop habits on top of the touch controls, for the selected part: Delete or Backspace
// sends a removable part back to the toolbox, R turns a rotatable part 15 degrees clockwise
// on screen (Shift+R the other way), F flips a turnable one. Nothing while a dialog blocks
// the input or the machine runs (then nothing is selected anyway).
#pragma once

#include "engine/scene/Component.h"

namespace mechanova {

class BaseObject;
class FeedbackControl;

class KeyboardShortcuts : public engine::Component {
 public:
  static constexpr float kTurnStep = 15.0f;  // degrees per R

  // Turns the part by `degrees` as seen on screen (positive: counter-clockwise), whether or
  // not it is flipped.
  static void TurnOnScreen(BaseObject& part, float degrees);

 protected:
  void Update() override;
};

}  // namespace mechanova
