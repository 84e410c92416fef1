/*
 * Blends each channel, alpha included: 0.2 to 0.6 at t = 0.5 gives 0.4.
 */
#include "engine/render/Color.h"

#include <algorithm>

namespace engine {

Color Color::Lerp(Color from, Color to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

}  // namespace engine
