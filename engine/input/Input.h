// Touches, the pointer and keys as the game reads them. The input module (InputModule.h)
// fills these from SDL at the start of every frame, so they hold still for the whole frame.
// Positions are screen pixels with the origin at the bottom left. On desktop the left mouse
// button is touch 0; on a phone the first finger also drives the pointer and mouse button 0.
// Depends on: nothing but GLM; no SDL type appears here, so game code may include it.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  // Small number (0, 1, ...) that stays with the finger while it is down; the lowest free
  // number is taken when a finger goes down.
  int fingerId = -1;
  glm::vec2 position{0.0f};       // screen pixels, origin bottom left
  glm::vec2 rawPosition{0.0f};    // where the touch began
  glm::vec2 deltaPosition{0.0f};  // moved since the previous frame, pixels
  float deltaTime = 0.0f;         // real seconds since the previous frame
  // 1 for a fresh touch; a touch that begins soon after a tap and near it counts one more.
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Canceled;
};

enum class KeyCode {
  None,
  Backspace,
  Tab,
  Return,
  Escape,  // also the Android back button
  Space,
  Delete,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  UpArrow,
  DownArrow,
  RightArrow,
  LeftArrow,
  Insert,
  Home,
  End,
  PageUp,
  PageDown,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  Minus,
  Equals,
  Comma,
  Period,
  Slash,
  Mouse0,  // left button (or the first finger)
  Mouse1,  // right button
  Mouse2,  // middle button
  Count
};

// Static view of the current frame's input. Everything reads empty while no input module is
// installed (a test host without modules).
class Input {
 public:
  static int TouchCount();
  // Touches in the order they began. An index out of range gives a touch with fingerId -1
  // in phase Canceled.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& Touches();
  static bool TouchSupported() { return true; }

  // The pointer (mouse, or the first finger) in screen pixels, origin bottom left, z = 0.
  static glm::vec3 MousePosition();
  // Wheel movement this frame (y up is away from the user).
  static glm::vec2 MouseScrollDelta();
  // 0 left (or the first finger), 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  // Held, went down this frame, went up this frame. Key repeats do not count as downs.
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool AnyKey();
  static bool AnyKeyDown();
  // Text typed this frame (UTF-8).
  static const std::string& InputString();
};

}  // namespace engine
