/*
 * Turns an Ease value and a progress into a fraction by running the matching tweeny curve, and
 * gives each value its printable name. Both functions are stateless switches over the enumeration,
 * so a new curve needs a case in each. A value without a case eases linearly and is named
 * "Unknown".
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

namespace engine {
namespace {

// tweeny's curves take a start and an end; running them from 0 to 1 gives the fraction and
// keeps clear of its integer rounding and of start offsets that some in-out curves mishandle.
template <class Curve>
float Run(const Curve& curve, float t) {
  return curve.run(t, 0.0f, 1.0f);
}

}  // namespace

float EaseValue(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // NaN too
  // Both ends are answered before any curve runs, so they are exact whatever rounding a curve has
  // there, and the curves only see progress strictly between 0 and 1.
  if (t >= 1.0f) return 1.0f;
  using E = tweeny::easing;
  switch (ease) {
    case Ease::Linear:
      return Run(E::linear, t);
    case Ease::InSine:
      return Run(E::sinusoidalIn, t);
    case Ease::OutSine:
      return Run(E::sinusoidalOut, t);
    case Ease::InOutSine:
      return Run(E::sinusoidalInOut, t);
    // In curves start slowly, Out curves end slowly, and InOut curves do both around the middle.
    // For the quadratic ones, 0.5 gives 0.25 going in and 0.75 going out, while InOut gives 0.125
    // at 0.25.
    case Ease::InQuad:
      return Run(E::quadraticIn, t);
    case Ease::OutQuad:
      return Run(E::quadraticOut, t);
    case Ease::InOutQuad:
      return Run(E::quadraticInOut, t);
    // Higher powers hold back longer: halfway through, the cubic In curve is at 0.125 and the
    // quintic one at about 0.031.
    case Ease::InCubic:
      return Run(E::cubicIn, t);
    case Ease::OutCubic:
      return Run(E::cubicOut, t);
    case Ease::InOutCubic:
      return Run(E::cubicInOut, t);
    case Ease::InQuart:
      return Run(E::quarticIn, t);
    case Ease::OutQuart:
      return Run(E::quarticOut, t);
    case Ease::InOutQuart:
      return Run(E::quarticInOut, t);
    case Ease::InQuint:
      return Run(E::quinticIn, t);
    case Ease::OutQuint:
      return Run(E::quinticOut, t);
    case Ease::InOutQuint:
      return Run(E::quinticInOut, t);
    case Ease::InExpo:
      return Run(E::exponentialIn, t);
    case Ease::OutExpo:
      return Run(E::exponentialOut, t);
    case Ease::InOutExpo:
      return Run(E::exponentialInOut, t);
    case Ease::InCirc:
      return Run(E::circularIn, t);
    case Ease::OutCirc:
      return Run(E::circularOut, t);
    case Ease::InOutCirc:
      return Run(E::circularInOut, t);
    // Swings past the ends before settling, so a caller whose value must stay in a range has to
    // clamp the result itself.
    case Ease::InElastic:
      return Run(E::elasticIn, t);
    case Ease::OutElastic:
      return Run(E::elasticOut, t);
    case Ease::InOutElastic:
      return Run(E::elasticInOut, t);
    // Dips below 0 first: at 0.5 the result is about -0.088.
    case Ease::InBack:
      return Run(E::backIn, t);
    case Ease::OutBack:
      return Run(E::backOut, t);
    case Ease::InOutBack:
      return Run(E::backInOut, t);
    // Stays within [0, 1] but reverses direction several times, so the fraction does not grow
    // steadily with progress.
    case Ease::InBounce:
      return Run(E::bounceIn, t);
    case Ease::OutBounce:
      return Run(E::bounceOut, t);
    case Ease::InOutBounce:
      return Run(E::bounceInOut, t);
  }
  // Reached only by a value outside the enumeration, such as a cast integer.
  return t;
}

// The views point at string literals, so they stay valid for the life of the program.
std::string_view EaseName(Ease ease) {
  switch (ease) {
    case Ease::Linear:
      return "Linear";
    case Ease::InSine:
      return "InSine";
    case Ease::OutSine:
      return "OutSine";
    case Ease::InOutSine:
      return "InOutSine";
    case Ease::InQuad:
      return "InQuad";
    case Ease::OutQuad:
      return "OutQuad";
    case Ease::InOutQuad:
      return "InOutQuad";
    case Ease::InCubic:
      return "InCubic";
    case Ease::OutCubic:
      return "OutCubic";
    case Ease::InOutCubic:
      return "InOutCubic";
    case Ease::InQuart:
      return "InQuart";
    case Ease::OutQuart:
      return "OutQuart";
    case Ease::InOutQuart:
      return "InOutQuart";
    case Ease::InQuint:
      return "InQuint";
    case Ease::OutQuint:
      return "OutQuint";
    case Ease::InOutQuint:
      return "InOutQuint";
    case Ease::InExpo:
      return "InExpo";
    case Ease::OutExpo:
      return "OutExpo";
    case Ease::InOutExpo:
      return "InOutExpo";
    case Ease::InCirc:
      return "InCirc";
    case Ease::OutCirc:
      return "OutCirc";
    case Ease::InOutCirc:
      return "InOutCirc";
    case Ease::InElastic:
      return "InElastic";
    case Ease::OutElastic:
      return "OutElastic";
    case Ease::InOutElastic:
      return "InOutElastic";
    case Ease::InBack:
      return "InBack";
    case Ease::OutBack:
      return "OutBack";
    case Ease::InOutBack:
      return "InOutBack";
    case Ease::InBounce:
      return "InBounce";
    case Ease::OutBounce:
      return "OutBounce";
    case Ease::InOutBounce:
      return "InOutBounce";
  }
  return "Unknown";
}

}  // namespace engine
