/*
 * Collects events in _pending as they arrive and turns them into one steady picture per frame.
 * BeginFrame clears the previous frame's marks, takes the whole queue and passes the events to
 * Apply, which changes the touches and the key arrays through the touch and key methods. When one
 * of these returns false, the event goes back to _pending for the next frame. PublishTouches then
 * copies the touches out, and the Input functions read the results from the module that `current`
 * points to.
 */
#include "engine/input/InputModule.h"

#include <algorithm>
#include <deque>

#include "engine/platform/Log.h"
#include "engine/render/Display.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

InputModule* current = nullptr;

size_t Index(KeyCode key) {
  return static_cast<size_t>(key);
}

// Buttons outside 0 to 2 give None, which Apply and the mouse button queries treat as no button.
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

}  // namespace

// The header only declares this type, and the unique_ptr needs it complete to delete it, so the
// constructor and destructor have to stay in this file, below this line.
struct InputModule::PendingEvents : std::deque<InputEvent> {};

InputModule::InputModule() : _pending(std::make_unique<PendingEvents>()) {
  if (current) Log::Warning("A second input module replaces the first");
  current = this;
}

InputModule::~InputModule() {
  // A module that was replaced must not clear the pointer to its successor.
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

void InputModule::OnEvent(const InputEvent& event) {
  switch (event.kind) {
    // These two change no touch, pointer or key, so they are not queued.
    case InputEventKind::Quit:
    case InputEventKind::WindowSize:
      break;
    default:
      _pending->push_back(event);
      break;
  }
}

void InputModule::BeginFrame() {
  double now = Time::UnscaledTime();
  _frameDelta = static_cast<float>(now - _lastFrameTime);
  _lastFrameTime = now;

  // A finished touch stays in the list for the rest of its last frame so that the game can see how
  // it ended. Removing it here frees its finger id and lets the same platform finger begin again.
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

  std::deque<InputEvent> events;
  // Taking the queue out first leaves _pending empty for the events deferred below. They then
  // stand ahead of whatever arrives before the next frame, so the order of arrival is kept.
  events.swap(*_pending);
  // Subjects with an event already deferred in this frame. For A down, up, down in one frame, the
  // first down is applied and the up is deferred. Without this list the second down would find A
  // still held, count as no change and be lost; with it, the up shows in the second frame and the
  // down in the third.
  std::vector<Subject> waiting;
  for (const InputEvent& event : events) {
    Subject subject;
    switch (event.kind) {
      case InputEventKind::Touch:
        subject = {1, event.touchId};
        break;
      case InputEventKind::MouseButton:
        // Only the left button is a touch; the others are keys.
        subject = event.button == 0 ? Subject{1, kMouseFinger}
                                    : Subject{2, static_cast<int64_t>(MouseKey(event.button))};
        break;
      case InputEventKind::PointerMove:
        subject = {1, kMouseFinger};
        break;
      case InputEventKind::Key:
        subject = {2, static_cast<int64_t>(event.key)};
        break;
      default:
        break;
    }
    bool blocked =
        subject.kind != 0 && std::find(waiting.begin(), waiting.end(), subject) != waiting.end();
    if (blocked || !Apply(event)) {
      _pending->push_back(event);
      // A blocked event's subject is in the list already.
      if (subject.kind != 0 && !blocked) waiting.push_back(subject);
    }
  }
  PublishTouches();
}

bool InputModule::Apply(const InputEvent& event) {
  switch (event.kind) {
    case InputEventKind::Touch:
      switch (event.phase) {
        case TouchPhase::Began:
          return TouchBegin(event.touchId, event.position);
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
          return TouchEnd(event.touchId, event.position, event.phase == TouchPhase::Canceled);
        default:
          return TouchMove(event.touchId, event.position);
      }
    case InputEventKind::MouseButton:
      if (event.button == 0) {
        _pointer = event.position;
        return event.down ? TouchBegin(kMouseFinger, event.position)
                          : TouchEnd(kMouseFinger, event.position, false);
      }
      if (MouseKey(event.button) == KeyCode::None) return true;
      return KeyChange(MouseKey(event.button), event.down);
    case InputEventKind::PointerMove:
      _pointer = event.position;
      // Without the left button down the mouse has no touch, so a move changes only the pointer.
      if (FindTouch(kMouseFinger)) return TouchMove(kMouseFinger, event.position);
      return true;
    case InputEventKind::MouseWheel:
      _scroll += glm::vec2(event.wheel);
      return true;
    case InputEventKind::Key:
      // After CancelEverything has released a key that the user still holds, its repeats would
      // otherwise press it again.
      if (event.down && event.repeat) return true;
      if (event.key == KeyCode::None || event.key >= KeyCode::Count) return true;
      return KeyChange(event.key, event.down);
    case InputEventKind::Text:
      _text += event.text;
      return true;
    case InputEventKind::FocusLost:
      CancelEverything();
      return true;
    default:
      return true;
  }
}

InputModule::TouchState* InputModule::FindTouch(int64_t platformFinger) {
  for (TouchState& t : _touches) {
    if (t.platformFinger == platformFinger) return &t;
  }
  return nullptr;
}

// Gives the lowest id that no listed touch uses: with 0 and 2 taken it returns 1. Touches that
// ended in this frame still count, so two entries never share an id.
int InputModule::FreeFingerId() const {
  for (int id = 0;; ++id) {
    bool used = std::any_of(_touches.begin(), _touches.end(),
                            [id](const TouchState& t) { return t.touch.fingerId == id; });
    if (!used) return id;
  }
}

// The distance that still counts as the same spot. At 160 dpi it is 160 * 0.25 = 40 pixels; at 72
// dpi the product is 18, so the minimum of 20 applies.
float InputModule::TapPixels() const {
  float dpi = 160.0f;
  if (Display* display = Display::Current()) dpi = display->Dpi();
  return std::max(20.0f, dpi * kMultiTapInches);
}

bool InputModule::TouchBegin(int64_t platformFinger, glm::vec2 position) {
  if (TouchState* existing = FindTouch(platformFinger)) {
    // The same finger lifted earlier in this frame: its new touch starts next frame.
    if (existing->touch.phase == TouchPhase::Ended ||
        existing->touch.phase == TouchPhase::Canceled) {
      return false;
    }
    return true;  // a repeated down of a finger that is down already
  }
  double now = Time::UnscaledTime();
  // Has to be worked out before the new touch is added, or the new touch would count itself as a
  // finger that is down. Touches that are finished but still listed do not count.
  bool firstDown = std::none_of(_touches.begin(), _touches.end(), [](const TouchState& t) {
    return t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled;
  });
  TouchState state;
  state.platformFinger = platformFinger;
  state.beganAt = now;
  state.touch.fingerId = FreeFingerId();
  state.touch.position = position;
  state.touch.rawPosition = position;
  state.touch.deltaTime = _frameDelta;
  state.touch.phase = TouchPhase::Began;
  state.touch.tapCount = 1;
  // A tap that ended 0.3 s ago and 10 pixels away with count 1 makes this touch count 2; after 0.5
  // s the count starts at 1 again.
  if (_lastTap.valid && now - _lastTap.endedAt <= kMultiTapSeconds &&
      glm::distance(position, _lastTap.position) <= TapPixels()) {
    state.touch.tapCount = _lastTap.count + 1;
  }
  _touches.push_back(state);
  // Makes TouchEnd defer an up that arrives in this same frame.
  _changedFingers.push_back(platformFinger);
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

bool InputModule::TouchMove(int64_t platformFinger, glm::vec2 position) {
  TouchState* t = FindTouch(platformFinger);
  if (!t || t->touch.phase == TouchPhase::Ended || t->touch.phase == TouchPhase::Canceled) {
    return true;
  }
  if (position == t->touch.position) return true;
  // Several moves in one frame add up: from x 10 to 14 to 20 gives a delta of 10, measured from
  // where the frame started.
  t->touch.deltaPosition += position - t->touch.position;
  t->touch.position = position;
  // Keeps the largest distance, not the last one, so a finger that wanders off and comes back to
  // its start is still no tap.
  t->travelled = std::max(t->travelled, glm::distance(position, t->touch.rawPosition));
  // A touch that begins and moves in one frame stays Began, or the game would miss its start.
  if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
  // Only the first touch in the list moves the pointer; further fingers leave it alone.
  if (t == &_touches.front()) _pointer = position;
  return true;
}

bool InputModule::TouchEnd(int64_t platformFinger, glm::vec2 position, bool canceled) {
  TouchState* t = FindTouch(platformFinger);
  // The platform may still send the up of a finger that CancelEverything has already ended. It
  // counts as applied, so it is not queued again.
  if (!t || t->touch.phase == TouchPhase::Ended || t->touch.phase == TouchPhase::Canceled) {
    return true;
  }
  if (std::find(_changedFingers.begin(), _changedFingers.end(), platformFinger) !=
      _changedFingers.end()) {
    return false;  // began this frame: let the game see it down for one frame first
  }
  // The up may carry a position that no move reported, so the last stretch still counts in the
  // delta and in the tap check.
  if (position != t->touch.position) {
    t->touch.deltaPosition += position - t->touch.position;
    t->touch.position = position;
    t->travelled = std::max(t->travelled, glm::distance(position, t->touch.rawPosition));
  }
  t->touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
  _changedFingers.push_back(platformFinger);
  double now = Time::UnscaledTime();
  if (!canceled && now - t->beganAt <= kTapMaxSeconds && t->travelled <= TapPixels()) {
    // Stores this touch's own count, so that the next touch can go on from it: 1, 2, 3. A long,
    // wide or canceled touch breaks the chain instead.
    _lastTap = {true, t->touch.position, now, t->touch.tapCount};
  } else {
    _lastTap.valid = false;
  }
  // With two fingers down, lifting one leaves Mouse0 held; the button goes up when the last one
  // lifts.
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

// Allows one change per key and frame, so that _down and _up each show for a whole frame. The test
// for no change comes first, because such an event has nothing to show and need not wait.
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
    _changedFingers.push_back(t.platformFinger);
  }
  _lastTap.valid = false;
  // Does not wait as KeyChange does: a key pressed in this same frame gets both its _down and its
  // _up mark now. Mouse0 is in this array too, so the pointer's button is released along with the
  // touches.
  for (size_t i = 0; i < kKeys; ++i) {
    if (_held[i]) {
      _held[i] = false;
      _up[i] = true;
      _changed[i] = true;
    }
  }
  // Whatever was still waiting belongs to the lost focus.
  std::erase_if(*_pending, [](const InputEvent& e) {
    switch (e.kind) {
      case InputEventKind::Touch:
        return e.phase != TouchPhase::Began;
      case InputEventKind::Key:
      case InputEventKind::MouseButton:
        return !e.down;
      case InputEventKind::PointerMove:
        return true;
      default:
        return false;
    }
  });
}

// Input hands out a reference to _published, so the list that callers see changes only here, once
// per frame after the events are applied.
void InputModule::PublishTouches() {
  _published.clear();
  for (const TouchState& t : _touches) _published.push_back(t.touch);
}

// ---- the facade ----

namespace {
// Input returns these by reference when there is no module, so they have to outlive the call.
const std::vector<Touch> kNoTouches;
const std::string kNoText;

// The range check makes Count or a larger value read as not pressed instead of reading past the
// array.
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

// The mouse buttons share the array with the keys, so a held button or a finger on the screen
// counts as well.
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
