// Builds the events that a finger, the mouse or the keyboard would send, for tests and tools
// to feed the engine through the same path as the platform:
//   runner.PushEvent(InputInjector::TouchDown(100, 200));
// Positions are screen pixels with the origin at the bottom left, as Input reports them.
#pragma once

#include <string_view>

#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"

namespace engine {

class InputInjector {
 public:
  static InputEvent TouchDown(float x, float y, int finger = 0);
  static InputEvent TouchMove(float x, float y, int finger = 0);
  static InputEvent TouchUp(float x, float y, int finger = 0);
  // button: 0 left, 1 right, 2 middle.
  static InputEvent MouseDown(float x, float y, int button = 0);
  static InputEvent MouseMove(float x, float y);
  static InputEvent MouseUp(float x, float y, int button = 0);
  static InputEvent MouseWheel(int dx, int dy);
  static InputEvent KeyDown(KeyCode key, uint8_t modifiers = 0);
  static InputEvent KeyUp(KeyCode key, uint8_t modifiers = 0);
  // The Android back button (reads as KeyCode::Escape).
  static InputEvent BackButtonDown();
  static InputEvent BackButtonUp();
  static InputEvent Text(std::string_view utf8);
  // The window loses focus: every touch is cancelled and every key released.
  static InputEvent FocusLost();

  // Queues the event on the current runner (no-op without one).
  static void Push(const InputEvent& event);
  // A finger down and up at one point; the game sees the touch begin in the next frame and
  // end in the frame after.
  static void Tap(float x, float y, int finger = 0);
  // Down and up of a key; GetKeyDown holds in the next frame.
  static void Press(KeyCode key);
};

}  // namespace engine
