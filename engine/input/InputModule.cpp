#include "engine/input/InputModule.h"

#include <SDL.h>

#include <algorithm>
#include <deque>

#include "engine/platform/Log.h"
#include "engine/render/Display.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

InputModule* current = nullptr;

KeyCode FromSdl(SDL_Keycode key) {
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

size_t Index(KeyCode key) {
  return static_cast<size_t>(key);
}

KeyCode MouseKey(int button) {
  switch (button) {
    case 0:
      return KeyCode::Mouse0;
    case 1:
      return KeyCode::Mouse1;
    case 2:
      return KeyCode::Mouse2;
    default:
      return KeyCode::None;
  }
}

// What an event changes, so that later events about the same thing wait behind a deferred one.
struct Subject {
  int kind = 0;  // 0: nothing, 1: finger, 2: key
  int64_t id = 0;
  friend bool operator==(const Subject&, const Subject&) = default;
};

#ifdef SDL_MOUSE_TOUCHID
constexpr SDL_TouchID kMouseTouchDevice = SDL_MOUSE_TOUCHID;
#else
constexpr SDL_TouchID kMouseTouchDevice = -1;
#endif

}  // namespace

struct InputModule::PendingEvents : std::deque<SDL_Event> {};

InputModule::InputModule() : _pending(std::make_unique<PendingEvents>()) {
  if (current) Log::Warning("A second input module replaces the first");
  current = this;
}

InputModule::~InputModule() {
  if (current == this) current = nullptr;
}

InputModule* InputModule::Current() {
  return current;
}

glm::ivec2 InputModule::ScreenSize() {
  if (Display* display = Display::Current()) return {display->Width(), display->Height()};
  if (Runner* runner = Runner::Current()) {
    return {runner->Options().width, runner->Options().height};
  }
  return {RunnerOptions{}.width, RunnerOptions{}.height};
}

void InputModule::OnEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_WINDOWEVENT:
    case SDL_APP_WILLENTERBACKGROUND:
      _pending->push_back(event);
      break;
    default:
      break;
  }
}

void InputModule::BeginFrame() {
  double now = Time::UnscaledTime();
  _frameDelta = static_cast<float>(now - _lastFrameTime);
  _lastFrameTime = now;

  std::erase_if(_touches, [](const TouchState& t) {
    return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
  });
  for (TouchState& t : _touches) {
    t.touch.phase = TouchPhase::Stationary;
    t.touch.deltaPosition = glm::vec2(0.0f);
    t.touch.deltaTime = _frameDelta;
  }
  _down.fill(false);
  _up.fill(false);
  _changed.fill(false);
  _changedFingers.clear();
  _scroll = glm::vec2(0.0f);
  _text.clear();

  std::deque<SDL_Event> events;
  events.swap(*_pending);
  std::vector<Subject> waiting;
  for (const SDL_Event& event : events) {
    Subject subject;
    switch (event.type) {
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        subject = {1, static_cast<int64_t>(event.tfinger.fingerId)};
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION:
        subject = {1, kMouseFinger};
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        subject = {2, static_cast<int64_t>(event.key.keysym.sym)};
        break;
      default:
        break;
    }
    bool blocked =
        subject.kind != 0 && std::find(waiting.begin(), waiting.end(), subject) != waiting.end();
    if (blocked || !Apply(event)) {
      _pending->push_back(event);
      if (subject.kind != 0 && !blocked) waiting.push_back(subject);
    }
  }
  PublishTouches();
}

bool InputModule::Apply(const SDL_Event& event) {
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Touches that SDL made up from the mouse would count the mouse twice.
      if (event.tfinger.touchId == kMouseTouchDevice) return true;
      glm::vec2 at = FingerToScreen(event.tfinger.x, event.tfinger.y);
      int64_t finger = static_cast<int64_t>(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) return TouchBegin(finger, at);
      if (event.type == SDL_FINGERUP) return TouchEnd(finger, at, false);
      return TouchMove(finger, at);
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return true;
      glm::vec2 at = MouseToScreen(event.button.x, event.button.y);
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (event.button.button == SDL_BUTTON_LEFT) {
        _pointer = at;
        return down ? TouchBegin(kMouseFinger, at) : TouchEnd(kMouseFinger, at, false);
      }
      int index = event.button.button == SDL_BUTTON_RIGHT    ? 1
                  : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                             : -1;
      if (index < 0) return true;
      return KeyChange(MouseKey(index), down);
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      glm::vec2 at = MouseToScreen(event.motion.x, event.motion.y);
      _pointer = at;
      if (FindTouch(kMouseFinger)) return TouchMove(kMouseFinger, at);
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
      float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      _scroll +=
          glm::vec2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)) * sign;
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.type == SDL_KEYDOWN && event.key.repeat) return true;
      KeyCode key = FromSdl(event.key.keysym.sym);
      if (key == KeyCode::None) return true;
      return KeyChange(key, event.type == SDL_KEYDOWN);
    }
    case SDL_TEXTINPUT:
      _text += event.text.text;
      return true;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelEverything();
      return true;
    case SDL_APP_WILLENTERBACKGROUND:
      CancelEverything();
      return true;
    default:
      return true;
  }
}

InputModule::TouchState* InputModule::FindTouch(int64_t sdlFinger) {
  for (TouchState& t : _touches) {
    if (t.sdlFinger == sdlFinger) return &t;
  }
  return nullptr;
}

int InputModule::FreeFingerId() const {
  for (int id = 0;; ++id) {
    bool used = std::any_of(_touches.begin(), _touches.end(),
                            [id](const TouchState& t) { return t.touch.fingerId == id; });
    if (!used) return id;
  }
}

float InputModule::TapPixels() const {
  float dpi = 160.0f;
  if (Display* display = Display::Current()) dpi = display->Dpi();
  return std::max(20.0f, dpi * kMultiTapInches);
}

bool InputModule::TouchBegin(int64_t sdlFinger, glm::vec2 position) {
  if (TouchState* existing = FindTouch(sdlFinger)) {
    // The same finger lifted earlier in this frame: its new touch starts next frame.
    if (existing->touch.phase == TouchPhase::Ended ||
        existing->touch.phase == TouchPhase::Canceled) {
      return false;
    }
    return true;  // a repeated down of a finger that is down already
  }
  double now = Time::UnscaledTime();
  bool firstDown = std::none_of(_touches.begin(), _touches.end(), [](const TouchState& t) {
    return t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled;
  });
  TouchState state;
  state.sdlFinger = sdlFinger;
  state.beganAt = now;
  state.touch.fingerId = FreeFingerId();
  state.touch.position = position;
  state.touch.rawPosition = position;
  state.touch.deltaTime = _frameDelta;
  state.touch.phase = TouchPhase::Began;
  state.touch.tapCount = 1;
  if (_lastTap.valid && now - _lastTap.endedAt <= kMultiTapSeconds &&
      glm::distance(position, _lastTap.position) <= TapPixels()) {
    state.touch.tapCount = _lastTap.count + 1;
  }
  _touches.push_back(state);
  _changedFingers.push_back(sdlFinger);
  if (firstDown) {
    // The first finger is also the pointer and mouse button 0, as on a phone.
    _pointer = position;
    size_t i = Index(KeyCode::Mouse0);
    _held[i] = true;
    _down[i] = true;
    _changed[i] = true;
  }
  return true;
}

bool InputModule::TouchMove(int64_t sdlFinger, glm::vec2 position) {
  TouchState* t = FindTouch(sdlFinger);
  if (!t || t->touch.phase == TouchPhase::Ended || t->touch.phase == TouchPhase::Canceled) {
    return true;
  }
  if (position == t->touch.position) return true;
  t->touch.deltaPosition += position - t->touch.position;
  t->touch.position = position;
  t->travelled = std::max(t->travelled, glm::distance(position, t->touch.rawPosition));
  if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
  if (t == &_touches.front()) _pointer = position;
  return true;
}

bool InputModule::TouchEnd(int64_t sdlFinger, glm::vec2 position, bool canceled) {
  TouchState* t = FindTouch(sdlFinger);
  if (!t || t->touch.phase == TouchPhase::Ended || t->touch.phase == TouchPhase::Canceled) {
    return true;
  }
  if (std::find(_changedFingers.begin(), _changedFingers.end(), sdlFinger) !=
      _changedFingers.end()) {
    return false;  // began this frame: let the game see it down for one frame first
  }
  if (position != t->touch.position) {
    t->touch.deltaPosition += position - t->touch.position;
    t->touch.position = position;
    t->travelled = std::max(t->travelled, glm::distance(position, t->touch.rawPosition));
  }
  t->touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
  _changedFingers.push_back(sdlFinger);
  double now = Time::UnscaledTime();
  if (!canceled && now - t->beganAt <= kTapMaxSeconds && t->travelled <= TapPixels()) {
    _lastTap = {true, t->touch.position, now, t->touch.tapCount};
  } else {
    _lastTap.valid = false;
  }
  bool anyDown = std::any_of(_touches.begin(), _touches.end(), [](const TouchState& s) {
    return s.touch.phase != TouchPhase::Ended && s.touch.phase != TouchPhase::Canceled;
  });
  if (!anyDown) {
    _pointer = t->touch.position;
    size_t i = Index(KeyCode::Mouse0);
    if (_held[i]) {
      _held[i] = false;
      _up[i] = true;
      _changed[i] = true;
    }
  }
  return true;
}

bool InputModule::KeyChange(KeyCode key, bool down) {
  size_t i = Index(key);
  if (_held[i] == down) return true;  // no change (a lost up, or a second down)
  if (_changed[i]) return false;      // changed already this frame: show it first
  _held[i] = down;
  (down ? _down : _up)[i] = true;
  _changed[i] = true;
  return true;
}

void InputModule::CancelEverything() {
  for (TouchState& t : _touches) {
    if (t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled) continue;
    t.touch.phase = TouchPhase::Canceled;
    _changedFingers.push_back(t.sdlFinger);
  }
  _lastTap.valid = false;
  for (size_t i = 0; i < kKeys; ++i) {
    if (_held[i]) {
      _held[i] = false;
      _up[i] = true;
      _changed[i] = true;
    }
  }
  // Whatever was still waiting belongs to the lost focus.
  std::erase_if(*_pending, [](const SDL_Event& e) {
    return e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION || e.type == SDL_KEYUP ||
           e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION;
  });
}

glm::vec2 InputModule::FingerToScreen(float x, float y) const {
  glm::ivec2 size = ScreenSize();
  return {x * static_cast<float>(size.x), (1.0f - y) * static_cast<float>(size.y)};
}

glm::vec2 InputModule::MouseToScreen(int x, int y) const {
  glm::ivec2 size = ScreenSize();
  return {static_cast<float>(x), static_cast<float>(size.y - y)};
}

void InputModule::PublishTouches() {
  _published.clear();
  for (const TouchState& t : _touches) _published.push_back(t.touch);
}

// ---- the facade ----

namespace {
const std::vector<Touch> kNoTouches;
const std::string kNoText;

bool KeyIn(const std::array<bool, static_cast<size_t>(KeyCode::Count)>& keys, KeyCode key) {
  size_t i = static_cast<size_t>(key);
  return i < keys.size() && keys[i];
}
}  // namespace

int Input::TouchCount() {
  return current ? static_cast<int>(current->_published.size()) : 0;
}

Touch Input::GetTouch(int index) {
  if (!current || index < 0 || index >= static_cast<int>(current->_published.size())) {
    return Touch{};
  }
  return current->_published[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::Touches() {
  return current ? current->_published : kNoTouches;
}

glm::vec3 Input::MousePosition() {
  return current ? glm::vec3(current->_pointer, 0.0f) : glm::vec3(0.0f);
}

glm::vec2 Input::MouseScrollDelta() {
  return current ? current->_scroll : glm::vec2(0.0f);
}

bool Input::GetMouseButton(int button) {
  return current && KeyIn(current->_held, MouseKey(button)) && MouseKey(button) != KeyCode::None;
}

bool Input::GetMouseButtonDown(int button) {
  return current && KeyIn(current->_down, MouseKey(button)) && MouseKey(button) != KeyCode::None;
}

bool Input::GetMouseButtonUp(int button) {
  return current && KeyIn(current->_up, MouseKey(button)) && MouseKey(button) != KeyCode::None;
}

bool Input::GetKey(KeyCode key) {
  return current && key != KeyCode::None && KeyIn(current->_held, key);
}

bool Input::GetKeyDown(KeyCode key) {
  return current && key != KeyCode::None && KeyIn(current->_down, key);
}

bool Input::GetKeyUp(KeyCode key) {
  return current && key != KeyCode::None && KeyIn(current->_up, key);
}

bool Input::AnyKey() {
  if (!current) return false;
  return std::any_of(current->_held.begin(), current->_held.end(), [](bool b) { return b; });
}

bool Input::AnyKeyDown() {
  if (!current) return false;
  return std::any_of(current->_down.begin(), current->_down.end(), [](bool b) { return b; });
}

const std::string& Input::InputString() {
  return current ? current->_text : kNoText;
}

}  // namespace engine
