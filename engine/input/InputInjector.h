// Builds the SDL events that a finger, the mouse or the keyboard would send, for tests and
// tools to feed the engine through the same path as the platform:
//   runner.PushEvent(InputInjector::TouchDown(100, 200));
// Positions are screen pixels with the origin at the bottom left, as Input reports them; they
// are converted with the same screen size the input module uses (InputModule::ScreenSize).
#pragma once

#include <SDL.h>

#include <string_view>

#include "engine/input/Input.h"

namespace engine {

class Runner;

class InputInjector {
 public:
  // The touch device the injected finger events claim to come from.
  static constexpr SDL_TouchID kTouchDevice = 1;

  static SDL_Event TouchDown(float x, float y, int finger = 0);
  static SDL_Event TouchMove(float x, float y, int finger = 0);
  static SDL_Event TouchUp(float x, float y, int finger = 0);
  // button: 0 left, 1 right, 2 middle.
  static SDL_Event MouseDown(float x, float y, int button = 0);
  static SDL_Event MouseMove(float x, float y);
  static SDL_Event MouseUp(float x, float y, int button = 0);
  static SDL_Event MouseWheel(int dx, int dy);
  static SDL_Event KeyDown(KeyCode key);
  static SDL_Event KeyUp(KeyCode key);
  // The Android back button (reads as KeyCode::Escape).
  static SDL_Event BackButtonDown();
  static SDL_Event BackButtonUp();
  static SDL_Event Text(std::string_view utf8);
  // The window loses focus: every touch is cancelled and every key released.
  static SDL_Event FocusLost();

  // Queues the event on the current runner (no-op without one).
  static void Push(const SDL_Event& event);
  // A finger down and up at one point; the game sees the touch begin in the next frame and
  // end in the frame after.
  static void Tap(float x, float y, int finger = 0);
  // Down and up of a key; GetKeyDown holds in the next frame.
  static void Press(KeyCode key);

  static SDL_Keycode ToSdl(KeyCode key);
};

}  // namespace engine
