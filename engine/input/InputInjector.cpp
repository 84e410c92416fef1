#include "engine/input/InputInjector.h"

#include <algorithm>
#include <cstring>

#include "engine/input/InputModule.h"
#include "engine/scene/Runner.h"

namespace engine {
namespace {

SDL_Event Finger(Uint32 type, float x, float y, int finger) {
  glm::ivec2 size = InputModule::ScreenSize();
  SDL_Event e{};
  e.tfinger.type = type;
  e.tfinger.timestamp = SDL_GetTicks();
  e.tfinger.touchId = InputInjector::kTouchDevice;
  e.tfinger.fingerId = finger;
  e.tfinger.x = size.x > 0 ? x / static_cast<float>(size.x) : 0.0f;
  e.tfinger.y = size.y > 0 ? 1.0f - y / static_cast<float>(size.y) : 0.0f;
  e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
  return e;
}

int SdlY(float y) {
  return static_cast<int>(static_cast<float>(InputModule::ScreenSize().y) - y);
}

Uint8 SdlButton(int button) {
  return button == 1 ? SDL_BUTTON_RIGHT : button == 2 ? SDL_BUTTON_MIDDLE : SDL_BUTTON_LEFT;
}

SDL_Event Button(Uint32 type, float x, float y, int button) {
  SDL_Event e{};
  e.button.type = type;
  e.button.timestamp = SDL_GetTicks();
  e.button.which = 0;
  e.button.button = SdlButton(button);
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = static_cast<int>(x);
  e.button.y = SdlY(y);
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym) {
  SDL_Event e{};
  e.key.type = type;
  e.key.timestamp = SDL_GetTicks();
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = 0;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  return e;
}

}  // namespace

SDL_Event InputInjector::TouchDown(float x, float y, int finger) {
  return Finger(SDL_FINGERDOWN, x, y, finger);
}

SDL_Event InputInjector::TouchMove(float x, float y, int finger) {
  return Finger(SDL_FINGERMOTION, x, y, finger);
}

SDL_Event InputInjector::TouchUp(float x, float y, int finger) {
  return Finger(SDL_FINGERUP, x, y, finger);
}

SDL_Event InputInjector::MouseDown(float x, float y, int button) {
  return Button(SDL_MOUSEBUTTONDOWN, x, y, button);
}

SDL_Event InputInjector::MouseUp(float x, float y, int button) {
  return Button(SDL_MOUSEBUTTONUP, x, y, button);
}

SDL_Event InputInjector::MouseMove(float x, float y) {
  SDL_Event e{};
  e.motion.type = SDL_MOUSEMOTION;
  e.motion.timestamp = SDL_GetTicks();
  e.motion.which = 0;
  e.motion.x = static_cast<int>(x);
  e.motion.y = SdlY(y);
  return e;
}

SDL_Event InputInjector::MouseWheel(int dx, int dy) {
  SDL_Event e{};
  e.wheel.type = SDL_MOUSEWHEEL;
  e.wheel.timestamp = SDL_GetTicks();
  e.wheel.which = 0;
  e.wheel.x = dx;
  e.wheel.y = dy;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  return e;
}

SDL_Event InputInjector::KeyDown(KeyCode key) {
  return Key(SDL_KEYDOWN, ToSdl(key));
}

SDL_Event InputInjector::KeyUp(KeyCode key) {
  return Key(SDL_KEYUP, ToSdl(key));
}

SDL_Event InputInjector::BackButtonDown() {
  return Key(SDL_KEYDOWN, SDLK_AC_BACK);
}

SDL_Event InputInjector::BackButtonUp() {
  return Key(SDL_KEYUP, SDLK_AC_BACK);
}

SDL_Event InputInjector::Text(std::string_view utf8) {
  SDL_Event e{};
  e.text.type = SDL_TEXTINPUT;
  e.text.timestamp = SDL_GetTicks();
  size_t n = std::min(utf8.size(), sizeof(e.text.text) - 1);
  std::memcpy(e.text.text, utf8.data(), n);
  e.text.text[n] = '\0';
  return e;
}

SDL_Event InputInjector::FocusLost() {
  SDL_Event e{};
  e.window.type = SDL_WINDOWEVENT;
  e.window.timestamp = SDL_GetTicks();
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  return e;
}

void InputInjector::Push(const SDL_Event& event) {
  if (Runner* runner = Runner::Current()) runner->PushEvent(event);
}

void InputInjector::Tap(float x, float y, int finger) {
  Push(TouchDown(x, y, finger));
  Push(TouchUp(x, y, finger));
}

void InputInjector::Press(KeyCode key) {
  Push(KeyDown(key));
  Push(KeyUp(key));
}

SDL_Keycode InputInjector::ToSdl(KeyCode key) {
  int k = static_cast<int>(key);
  if (key >= KeyCode::A && key <= KeyCode::Z) return SDLK_a + (k - static_cast<int>(KeyCode::A));
  if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) {
    return SDLK_0 + (k - static_cast<int>(KeyCode::Alpha0));
  }
  if (key >= KeyCode::F1 && key <= KeyCode::F12) {
    return SDLK_F1 + (k - static_cast<int>(KeyCode::F1));
  }
  switch (key) {
    case KeyCode::Escape:
      return SDLK_ESCAPE;
    case KeyCode::Backspace:
      return SDLK_BACKSPACE;
    case KeyCode::Tab:
      return SDLK_TAB;
    case KeyCode::Return:
      return SDLK_RETURN;
    case KeyCode::Space:
      return SDLK_SPACE;
    case KeyCode::Delete:
      return SDLK_DELETE;
    case KeyCode::UpArrow:
      return SDLK_UP;
    case KeyCode::DownArrow:
      return SDLK_DOWN;
    case KeyCode::RightArrow:
      return SDLK_RIGHT;
    case KeyCode::LeftArrow:
      return SDLK_LEFT;
    case KeyCode::Insert:
      return SDLK_INSERT;
    case KeyCode::Home:
      return SDLK_HOME;
    case KeyCode::End:
      return SDLK_END;
    case KeyCode::PageUp:
      return SDLK_PAGEUP;
    case KeyCode::PageDown:
      return SDLK_PAGEDOWN;
    case KeyCode::LeftShift:
      return SDLK_LSHIFT;
    case KeyCode::RightShift:
      return SDLK_RSHIFT;
    case KeyCode::LeftControl:
      return SDLK_LCTRL;
    case KeyCode::RightControl:
      return SDLK_RCTRL;
    case KeyCode::LeftAlt:
      return SDLK_LALT;
    case KeyCode::RightAlt:
      return SDLK_RALT;
    case KeyCode::Minus:
      return SDLK_MINUS;
    case KeyCode::Equals:
      return SDLK_EQUALS;
    case KeyCode::Comma:
      return SDLK_COMMA;
    case KeyCode::Period:
      return SDLK_PERIOD;
    case KeyCode::Slash:
      return SDLK_SLASH;
    default:
      return SDLK_UNKNOWN;
  }
}

}  // namespace engine
