/*
 * Fills in InputEvent values through three local helpers, which leave the fields that a kind does
 * not use at their defaults. The builders only return a value; nothing reaches the engine until
 * Push, which Tap and Press also go through, hands it to the current runner.
 */
#include "engine/input/InputInjector.h"

#include "engine/scene/Runner.h"

namespace engine {
namespace {

InputEvent Finger(TouchPhase phase, float x, float y, int finger) {
  InputEvent e;
  e.kind = InputEventKind::Touch;
  e.touchId = finger;
  e.phase = phase;
  e.position = {x, y};
  return e;
}

// The casts cut toward zero: 10.7 becomes 10 and -0.5 becomes 0.
InputEvent Button(bool down, float x, float y, int button) {
  InputEvent e;
  e.kind = InputEventKind::MouseButton;
  e.button = button;
  e.down = down;
  // The platform reports whole window pixels.
  e.position = {static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y))};
  return e;
}

// repeat stays false, so InputModule takes a down from here as a real press; it ignores repeated
// ones.
InputEvent Key(bool down, KeyCode key, uint8_t modifiers) {
  InputEvent e;
  e.kind = InputEventKind::Key;
  e.key = key;
  e.down = down;
  e.modifiers = modifiers;
  return e;
}

}  // namespace

InputEvent InputInjector::TouchDown(float x, float y, int finger) {
  return Finger(TouchPhase::Began, x, y, finger);
}

InputEvent InputInjector::TouchMove(float x, float y, int finger) {
  return Finger(TouchPhase::Moved, x, y, finger);
}

InputEvent InputInjector::TouchUp(float x, float y, int finger) {
  return Finger(TouchPhase::Ended, x, y, finger);
}

InputEvent InputInjector::MouseDown(float x, float y, int button) {
  return Button(true, x, y, button);
}

InputEvent InputInjector::MouseUp(float x, float y, int button) {
  return Button(false, x, y, button);
}

InputEvent InputInjector::MouseMove(float x, float y) {
  // Goes through Button for the whole-pixel position. Button 0 and down false are the defaults, so
  // only the kind has to change.
  InputEvent e = Button(false, x, y, 0);
  e.kind = InputEventKind::PointerMove;
  return e;
}

InputEvent InputInjector::MouseWheel(int dx, int dy) {
  InputEvent e;
  e.kind = InputEventKind::MouseWheel;
  e.wheel = {dx, dy};
  return e;
}

InputEvent InputInjector::KeyDown(KeyCode key, uint8_t modifiers) {
  return Key(true, key, modifiers);
}

InputEvent InputInjector::KeyUp(KeyCode key, uint8_t modifiers) {
  return Key(false, key, modifiers);
}

InputEvent InputInjector::BackButtonDown() {
  return Key(true, KeyCode::Escape, 0);
}

InputEvent InputInjector::BackButtonUp() {
  return Key(false, KeyCode::Escape, 0);
}

InputEvent InputInjector::Text(std::string_view utf8) {
  InputEvent e;
  e.kind = InputEventKind::Text;
  e.text = std::string(utf8);
  return e;
}

InputEvent InputInjector::FocusLost() {
  InputEvent e;
  e.kind = InputEventKind::FocusLost;
  return e;
}

void InputInjector::Push(const InputEvent& event) {
  if (Runner* runner = Runner::Current()) runner->PushEvent(event);
}

void InputInjector::Tap(float x, float y, int finger) {
  // The down must come first: an up for a finger that is not down is dropped, and the finger would
  // then stay down.
  Push(TouchDown(x, y, finger));
  Push(TouchUp(x, y, finger));
}

void InputInjector::Press(KeyCode key) {
  Push(KeyDown(key));
  Push(KeyUp(key));
}

}  // namespace engine
