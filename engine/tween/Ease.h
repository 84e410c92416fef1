// Easing curves for tweens: Robert Penner's equations as tweeny ships them, evaluated on a
// normalised progress so every value type eases the same way. Linear is tweeny's default.
// Back curves overshoot by the standard 1.70158; elastic and back leave [0, 1] on the way.
#pragma once

#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The eased fraction for progress `t` (clamped to [0, 1]); exactly 0 at 0 and 1 at 1.
float EaseValue(Ease ease, float t);

// "OutBack" and the like; "Unknown" for a value outside the enumeration.
std::string_view EaseName(Ease ease);

}  // namespace engine
