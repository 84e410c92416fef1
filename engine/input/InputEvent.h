// One input event as the engine passes it to its modules: made from the platform's events
// inside the engine (or by InputInjector, or read back from a recording), so that nothing
// above the engine needs the platform's types. Positions are screen pixels with the origin
// at the bottom left, as Input reports them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/input/Input.h"

namespace engine {

enum class InputEventKind {
  Touch,        // a finger: touchId, phase (Began, Moved, Ended or Canceled), position
  PointerMove,  // the mouse moved: position
  MouseButton,  // button (0 left, 1 right, 2 middle), down, position
  MouseWheel,   // wheel
  Key,          // key, down, modifiers, repeat
  Text,         // text (UTF-8)
  WindowSize,   // size: the window's new size in pixels
  FocusLost,    // the window lost focus or the app went to the background
  Quit,
};

// Modifier keys held with a key event, as bits.
enum KeyModifier : uint8_t {
  kModShift = 1,
  kModControl = 2,
  kModAlt = 4,
  kModGui = 8,
};

struct InputEvent {
  InputEventKind kind = InputEventKind::Quit;
  int64_t touchId = 0;  // the platform's finger id; stays with the finger while it is down
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0.0f};
  int button = 0;
  bool down = false;
  glm::ivec2 wheel{0};  // y up is away from the user
  KeyCode key = KeyCode::None;
  uint8_t modifiers = 0;
  bool repeat = false;  // a key held down that the platform repeats
  std::string text;
  glm::ivec2 size{0};

  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

// The stable names of keys ("A", "Escape", "LeftShift", "Mouse1"), as recordings write them.
std::string_view KeyName(KeyCode key);
std::optional<KeyCode> KeyFromName(std::string_view name);

}  // namespace engine
