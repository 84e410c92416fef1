/*
 * Asks the current display on each call, with fixed fallbacks when there is none; a width or
 * height of zero or less also gets its fallback.
 */
#include "engine/render/Screen.h"

#include "engine/render/Display.h"

namespace engine {

int Screen::Width() {
  Display* display = Display::Current();
  return display && display->Width() > 0 ? display->Width() : 1280;
}

int Screen::Height() {
  Display* display = Display::Current();
  return display && display->Height() > 0 ? display->Height() : 720;
}

float Screen::Dpi() {
  Display* display = Display::Current();
  return display ? display->Dpi() : 160.0f;
}

}  // namespace engine
