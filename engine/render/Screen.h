// The screen the game draws to: its size in pixels and its dots per inch, from the display.
// With no display (a tool or a test without one) it reports 1280 x 720 at 160 dpi.
#pragma once

namespace engine {

class Screen {
 public:
  static int Width();
  static int Height();
  static float Dpi();
};

}  // namespace engine
