// Routines: C++20 coroutines that wait across frames, owned by a component.
//
//   Routine Blink(Handle<SpriteRenderer> sprite) {
//     while (true) { co_await WaitForSeconds(0.5f); if (!sprite) co_return; ... }
//   }
//   StartCoroutine(Blink(sprite));
//
// A routine takes its parameters by value and keeps handles, not pointers: it may sleep past
// the life of anything it names. Waits: WaitForSeconds (game time: stands still at
// timeScale 0), WaitForSecondsRealtime, NextFrame, WaitForFixedUpdate, WaitUntil, WaitWhile,
// and another Routine (runs it to its end first). Every wait lasts at least until the next
// frame, except WaitForFixedUpdate, which ends after the next physics step.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = uint64_t;

enum class WaitKind : uint8_t { None, Frame, Seconds, RealSeconds, FixedUpdate, Until, Child };

class Routine {
 public:
  struct promise_type;
  using HandleType = std::coroutine_handle<promise_type>;

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0.0;     // target time for Seconds / RealSeconds
    int64_t frame = 0;      // frame in which the wait began
    int64_t fixedStep = 0;  // physics step in which the wait began
    bool invert = false;    // WaitWhile
    std::function<bool()> condition;
    HandleType child;   // the routine awaited, while WaitKind::Child
    HandleType parent;  // the routine awaiting this one
    std::exception_ptr error;

    Routine get_return_object() { return Routine(HandleType::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(HandleType handle) : _handle(handle) {}
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  HandleType Release() { return std::exchange(_handle, {}); }
  bool Valid() const { return static_cast<bool>(_handle); }

  // Awaiting a routine runs it at once, up to its first wait; the awaiting routine goes on
  // when it ends.
  bool await_ready() const noexcept { return !_handle || _handle.done(); }
  std::coroutine_handle<> await_suspend(HandleType awaiting) noexcept {
    awaiting.promise().wait = WaitKind::Child;
    awaiting.promise().child = _handle;
    _handle.promise().parent = awaiting;
    return _handle;
  }
  void await_resume() const {
    if (_handle && _handle.promise().error) std::rethrow_exception(_handle.promise().error);
  }

 private:
  void Destroy() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  HandleType _handle;
};

namespace detail {
// Records the wait on the awaiting routine; the scheduler resumes it when the wait is over.
void BeginWait(Routine::promise_type& promise, WaitKind kind, double seconds,
               std::function<bool()> condition, bool invert);

struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0.0;
  std::function<bool()> condition;
  bool invert = false;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h) {
    BeginWait(h.promise(), kind, seconds, std::move(condition), invert);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter WaitForSeconds(double seconds) {
  return {WaitKind::Seconds, seconds, {}, false};
}
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
  return {WaitKind::RealSeconds, seconds, {}, false};
}
inline detail::WaitAwaiter NextFrame() {
  return {WaitKind::Frame, 0.0, {}, false};
}
inline detail::WaitAwaiter WaitForFixedUpdate() {
  return {WaitKind::FixedUpdate, 0.0, {}, false};
}
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {WaitKind::Until, 0.0, std::move(condition), false};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
  return {WaitKind::Until, 0.0, std::move(condition), true};
}

}  // namespace engine
