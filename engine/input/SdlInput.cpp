/*
 * Turns one SDL event into at most one engine InputEvent and keeps no state between calls.
 * FromSdlEvent switches on the event type and fills in the fields that kind uses, while the
 * helpers above it map keys, modifiers, buttons and positions; an empty result means there is
 * nothing to deliver. Both position helpers flip y so that it grows upwards from the bottom edge,
 * and they read InputModule::ScreenSize() on each call, so that size has to be current when events
 * are converted.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include "engine/input/InputModule.h"

namespace engine {
namespace {

// Letters, digits and F1 to F12 are mapped by offset: SDLK_c lies 2 past SDLK_a and gives
// KeyCode::A + 2. This holds only while KeyCode keeps each of those runs unbroken and in the same
// order. A key without a mapping gives None, which makes FromSdlEvent drop the event.
KeyCode FromSdlKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  }
  if (key >= SDLK_0 && key <= SDLK_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  }
  switch (key) {
    case SDLK_ESCAPE:
    // Android's Back button arrives as this key, so it acts as Escape.
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_INSERT:
      return KeyCode::Insert;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    case SDLK_PAGEUP:
      return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
      return KeyCode::PageDown;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_MINUS:
      return KeyCode::Minus;
    case SDLK_EQUALS:
      return KeyCode::Equals;
    case SDLK_COMMA:
      return KeyCode::Comma;
    case SDLK_PERIOD:
      return KeyCode::Period;
    case SDLK_SLASH:
      return KeyCode::Slash;
    default:
      return KeyCode::None;
  }
}

// Each KMOD mask covers the left and right key together, so the side is lost here. Lock keys such
// as Caps Lock set no bit.
uint8_t FromSdlModifiers(Uint16 mod) {
  uint8_t bits = 0;
  if (mod & KMOD_SHIFT) bits |= kModShift;
  if (mod & KMOD_CTRL) bits |= kModControl;
  if (mod & KMOD_ALT) bits |= kModAlt;
  if (mod & KMOD_GUI) bits |= kModGui;
  return bits;
}

// SDL numbers the buttons left 1, middle 2, right 3, while the engine has right before middle, so
// subtracting one would swap those two. Extra buttons give -1.
int FromSdlButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// SDL gives finger positions as fractions of the window, with y down from the top. On an 800 by
// 600 screen (0.25, 0.25) becomes (200, 450).
glm::vec2 FingerToScreen(float x, float y) {
  const glm::ivec2 size = InputModule::ScreenSize();
  return {x * static_cast<float>(size.x), (1.0f - y) * static_cast<float>(size.y)};
}

// Mouse positions are already in window units, so only y is flipped: at height 600, y 150 becomes
// 450. Nothing is scaled, which relies on ScreenSize() using the same units.
glm::vec2 MouseToScreen(int x, int y) {
  return {static_cast<float>(x), static_cast<float>(InputModule::ScreenSize().y - y)};
}

#ifdef SDL_MOUSE_TOUCHID
constexpr SDL_TouchID kMouseTouchDevice = SDL_MOUSE_TOUCHID;
#else
// The value SDL itself gives the macro, for headers that do not define it.
constexpr SDL_TouchID kMouseTouchDevice = -1;
#endif

}  // namespace

std::optional<InputEvent> FromSdlEvent(const SDL_Event& event) {
  InputEvent e;
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      if (event.tfinger.touchId == kMouseTouchDevice) return std::nullopt;
      e.kind = InputEventKind::Touch;
      e.touchId = static_cast<int64_t>(event.tfinger.fingerId);
      e.phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                             : TouchPhase::Moved;
      e.position = FingerToScreen(event.tfinger.x, event.tfinger.y);
      return e;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      e.kind = InputEventKind::MouseButton;
      e.button = FromSdlButton(event.button.button);
      if (e.button < 0) return std::nullopt;
      e.down = event.type == SDL_MOUSEBUTTONDOWN;
      e.position = MouseToScreen(event.button.x, event.button.y);
      return e;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      e.kind = InputEventKind::PointerMove;
      e.position = MouseToScreen(event.motion.x, event.motion.y);
      return e;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      // With reversed ("natural") scrolling SDL marks the event as flipped, and multiplying by -1
      // restores the usual direction: a flipped y of -1 becomes 1.
      const int sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
      e.kind = InputEventKind::MouseWheel;
      e.wheel = glm::ivec2(event.wheel.x, event.wheel.y) * sign;
      return e;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      e.kind = InputEventKind::Key;
      // The symbol follows the keyboard layout, not the physical position: the key labelled A
      // gives KeyCode::A on AZERTY too.
      e.key = FromSdlKey(event.key.keysym.sym);
      if (e.key == KeyCode::None) return std::nullopt;
      e.down = event.type == SDL_KEYDOWN;
      e.modifiers = FromSdlModifiers(event.key.keysym.mod);
      e.repeat = event.key.repeat != 0;
      return e;
    case SDL_TEXTINPUT:
      e.kind = InputEventKind::Text;
      e.text = event.text.text;
      return e;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        e.kind = InputEventKind::FocusLost;
        return e;
      }
      // SDL sends SIZE_CHANGED for every change of size, whether made by the user or by the
      // program; RESIZED may come with it, and handling both would report one change twice.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        e.kind = InputEventKind::WindowSize;
        e.size = {event.window.data1, event.window.data2};
        return e;
      }
      return std::nullopt;
    case SDL_APP_WILLENTERBACKGROUND:
      e.kind = InputEventKind::FocusLost;
      return e;
    case SDL_QUIT:
      e.kind = InputEventKind::Quit;
      return e;
    default:
      return std::nullopt;
  }
}

}  // namespace engine
