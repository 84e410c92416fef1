// Value tweens: a float, an alpha, a position (world, local, one local axis), a rotation or a
// position shake, driven once per frame by the TweenManager module after the components'
// Update. A Tween is a small handle: it stays safe to use after its tween has ended (every
// call then does nothing) and never keeps the tween alive.
//
//   Tween::LocalMoveY(panel, 0.0f, 0.8f).SetEase(Ease::OutBack).OnComplete([] { ... });
//
// Tweens run on real time by default (TweenSettings), so they finish while the game is
// paused with a time scale of 0. A tween with a target (the transform it moves, or any
// object named by SetTarget) stops by itself, without its callbacks, once that object is
// destroyed; Tween::Kill(target) stops every tween on it. A tween starts counting in the frame
// after the one it was created in, and reads its start value when it starts (after its delay).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/scene/Object.h"
#include "engine/scene/ResetRegistry.h"
#include "engine/tween/Ease.h"

namespace engine {

class CanvasGroup;
class Transform;
namespace tween_detail {
struct TweenState;
}

enum class LoopType {
  Restart,  // every cycle runs from the start value to the end value
  Yoyo,     // cycles run forward and back in turn
};

enum class RotateMode {
  Fast,           // each Euler angle turns the short way round (at most 180 degrees)
  FastBeyond360,  // each angle turns by exactly (end - start), so 720 spins twice
};

struct TweenSettings {
  // Whether new tweens ignore Time::TimeScale (run on real time). The start-up component sets
  // it; it already starts true so that pausing never freezes an animation by accident.
  static inline bool defaultTimeScaleIndependent = true;
  // The easing of new tweens (tweeny's default).
  static inline Ease defaultEase = Ease::Linear;
  // In the header, with the settings: whoever can change them links the hook.
  static inline const bool kResetHook = ResetRegistry::Add("TweenSettings", [] {
    defaultTimeScaleIndependent = true;
    defaultEase = Ease::Linear;
  });
};

class Tween {
 public:
  using Callback = std::function<void()>;
  using FloatGetter = std::function<float()>;
  using FloatSetter = std::function<void(float)>;

  // An empty handle: every call does nothing and every query reads false.
  Tween() = default;

  // ---- creating tweens (durations in seconds; a negative or NaN duration counts as 0) ----

  // Any float, through a getter (read once, when the tween starts) and a setter.
  static Tween Float(FloatGetter getter, FloatSetter setter, float to, float duration);
  // An alpha through a getter and a setter, kept in [0, 1] even by overshooting easings.
  // Give it a target (SetTarget) when the setter reaches into an object that may be destroyed.
  static Tween Fade(FloatGetter getter, FloatSetter setter, float to, float duration);
  // The alpha of a canvas group (a dialog's body); the group is the target, so the fade stops
  // when the dialog is destroyed and Kill(group) finds it.
  static Tween Fade(CanvasGroup& group, float to, float duration);
  // World position.
  static Tween Move(Transform& target, const glm::vec3& to, float duration);
  // Local position, or one of its axes (the other axes stay free for other tweens).
  static Tween LocalMove(Transform& target, const glm::vec3& to, float duration);
  static Tween LocalMoveX(Transform& target, float to, float duration);
  static Tween LocalMoveY(Transform& target, float to, float duration);
  // World or local Euler angles in degrees (applied Z, then X, then Y).
  static Tween Rotate(Transform& target, const glm::vec3& eulerTo, float duration,
                      RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform& target, const glm::vec3& eulerTo, float duration,
                           RotateMode mode = RotateMode::Fast);
  // Shakes the local position in the plane (z is left alone, so drawing depth does not change)
  // and ends where it began. `strength`: the largest offset in world units; `vibrato`: swings
  // per second (at least 2 swings in all); `randomness`: 0 to 180 degrees by which each swing
  // may turn away from straight back; `snapping` rounds positions to whole units; `fadeOut`
  // shrinks the swings towards the end of each cycle.
  static Tween ShakePosition(Transform& target, float duration, float strength = 1.0f,
                             int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                             bool fadeOut = true);

  // ---- settings; each returns the handle for chaining ----

  Tween SetEase(Ease ease) const;
  // `loops` cycles in all; a negative count loops without end; 0 and 1 play once.
  Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // Seconds to wait before starting, on the tween's own clock.
  Tween SetDelay(float seconds) const;
  // true: real time (ignores Time::TimeScale); false: game time.
  Tween SetTimeScaleIndependent(bool independent) const;
  // The object the tween belongs to, for Kill(target) and to stop when it is destroyed.
  // Transform tweens already have their transform as target.
  Tween SetTarget(const Object* target) const;
  // Runs once when the last cycle ends (or on Kill(true)); never after a plain kill.
  Tween OnComplete(Callback callback) const;
  // Runs after every frame's new value is applied.
  Tween OnUpdate(Callback callback) const;

  // ---- control ----

  void Pause() const;
  void Play() const;
  // Stops the tween. With `complete` it first jumps to its final value (for endless loops:
  // the end of the current cycle) and runs OnComplete.
  void Kill(bool complete = false) const;

  // Alive: neither finished nor killed nor stopped with its target.
  bool IsActive() const;
  // Alive and not paused (waiting out its delay counts as playing).
  bool IsPlaying() const;
  explicit operator bool() const { return IsActive(); }

  // Kills every tween whose target is `target` or that changes it; returns how many.
  static int Kill(const Object* target, bool complete = false);
  static int Kill(const Object& target, bool complete = false) { return Kill(&target, complete); }
  static int KillAll(bool complete = false);
  static bool IsTweening(const Object* target);
  // Live tweens of the current runner.
  static size_t ActiveCount();

  uint64_t Id() const { return _id; }
  friend bool operator==(const Tween& a, const Tween& b) { return a._id == b._id; }

 private:
  friend class TweenManager;
  explicit Tween(uint64_t id) : _id(id) {}
  static Tween Launch(std::unique_ptr<tween_detail::TweenState> state);
  tween_detail::TweenState* State() const;  // null once ended

  uint64_t _id = 0;
};

}  // namespace engine
