/*
 * Builds tweens and gives callers a light handle to them. A factory picks a Driver, which records
 * a start in Begin and writes a value for an eased fraction in Apply, puts it into a TweenState
 * with the default settings and passes ownership to the current TweenManager. Calls on the
 * returned Tween look the state up by id each time, so they have no effect once it cannot be
 * found. Transform drivers hold their object through a Handle and check it before each use, since
 * it may be destroyed while the tween lives.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenState.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

using tween_detail::Driver;
using tween_detail::Lerp;
using tween_detail::TweenState;

float SafeDuration(float seconds) {
  return seconds > 0.0f ? seconds : 0.0f;  // NaN and negatives: 0
}

// Tweens one number through a getter and a setter. With unitRange, both the goal and every written
// value are clamped, because back and elastic curves overshoot: going from 0 to 1, a fraction of
// 1.1 would otherwise write 1.1.
class FloatDriver : public Driver {
 public:
  FloatDriver(Tween::FloatGetter getter, Tween::FloatSetter setter, float to, bool unitRange)
      : _getter(std::move(getter)), _setter(std::move(setter)), _to(to), _unitRange(unitRange) {
    if (_unitRange) _to = std::clamp(_to, 0.0f, 1.0f);
  }
  // The start is whatever the getter returns at this moment, not the value when the tween was
  // made.
  void Begin() override { _from = _getter(); }
  void Apply(float eased) override {
    float value = Lerp(_from, _to, eased);
    if (_unitRange) value = std::clamp(value, 0.0f, 1.0f);
    _setter(value);
  }

 private:
  Tween::FloatGetter _getter;
  Tween::FloatSetter _setter;
  float _from = 0.0f;
  float _to;
  bool _unitRange;
};

class PositionDriver : public Driver {
 public:
  // `axes` picks the coordinates the tween owns; the others keep whatever they are.
  PositionDriver(Transform& target, bool world, const glm::vec3& to, glm::bvec3 axes)
      : _target(&target), _world(world), _to(to), _axes(axes) {}
  void Begin() override {
    if (Transform* t = _target.Get()) _from = _world ? t->Position() : t->LocalPosition();
  }
  void Apply(float eased) override {
    Transform* t = _target.Get();
    if (!t) return;
    // Read afresh on each step, so axes outside the mask keep changes made elsewhere. This lets
    // LocalMoveX and LocalMoveY run on one transform together.
    glm::vec3 position = _world ? t->Position() : t->LocalPosition();
    for (int i = 0; i < 3; ++i) {
      if (_axes[i]) position[i] = Lerp(_from[i], _to[i], eased);
    }
    if (_world) {
      t->SetPosition(position);
    } else {
      t->SetLocalPosition(position);
    }
  }

 private:
  Handle<Transform> _target;
  bool _world;
  glm::vec3 _from{0.0f};
  glm::vec3 _to;
  glm::bvec3 _axes;
};

// Interpolates the three Euler angles separately rather than a quaternion, which makes turns of
// more than a full circle possible in modes other than Fast.
class RotationDriver : public Driver {
 public:
  RotationDriver(Transform& target, bool world, const glm::vec3& to, RotateMode mode)
      : _target(&target), _world(world), _to(to), _mode(mode) {}
  void Begin() override {
    Transform* t = _target.Get();
    if (!t) return;
    _from = _world ? t->EulerAngles() : t->LocalEulerAngles();
    for (int i = 0; i < 3; ++i) {
      float delta = _to[i] - _from[i];
      // From 350 to 10 the raw difference is -340, which becomes +20, so the angle runs through
      // 370 instead of back through 180. Other modes keep the raw difference: 0 to 720 is two full
      // turns.
      if (_mode == RotateMode::Fast) {
        // Into (-180, 180]: the short way round.
        delta = std::fmod(delta, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        if (delta <= -180.0f) delta += 360.0f;
      }
      _delta[i] = delta;
    }
  }
  void Apply(float eased) override {
    Transform* t = _target.Get();
    if (!t) return;
    // The last step writes the goal as it was given, free of the rounding in start plus
    // difference. The exact comparison works because EaseValue returns exactly 1 at full progress.
    glm::vec3 euler = eased == 1.0f ? _to : _from + _delta * eased;
    if (_world) {
      t->SetEulerAngles(euler);
    } else {
      t->SetLocalEulerAngles(euler);
    }
  }

 private:
  Handle<Transform> _target;
  bool _world;
  glm::vec3 _to;
  RotateMode _mode;
  glm::vec3 _from{0.0f};
  glm::vec3 _delta{0.0f};
};

// A shake is a path of swings around the start, drawn once when the tween is made and run
// through at even pace; it begins and ends at the start.
class ShakeDriver : public Driver {
 public:
  ShakeDriver(Transform& target, std::vector<glm::vec2> path, bool snapping)
      : _target(&target), _path(std::move(path)), _snapping(snapping) {}
  void Begin() override {
    if (Transform* t = _target.Get()) _origin = glm::vec2(t->LocalPosition());
  }
  void Apply(float eased) override {
    Transform* t = _target.Get();
    if (!t) return;
    // ShakePath returns at least three points, so there are at least two segments and the
    // subtractions here cannot wrap.
    size_t segments = _path.size() - 1;
    // With 5 segments, a fraction of 0.5 gives 2.5: halfway between points 2 and 3.
    float along = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(segments);
    // At a fraction of 1 the position equals the segment count, so the index is held at the last
    // segment, which is then run to its end.
    size_t i = std::min(static_cast<size_t>(along), segments - 1);
    glm::vec2 offset = Lerp(_path[i], _path[i + 1], along - static_cast<float>(i));
    glm::vec2 position = _origin + offset;
    // Rounds the final position, not the offset, so the object lands on whole units even if its
    // start did not.
    if (_snapping) position = glm::round(position);
    // z is read now and written back unchanged, which leaves it free for other code to move during
    // the shake.
    glm::vec3 local = t->LocalPosition();
    t->SetLocalPosition({position.x, position.y, local.z});
  }

 private:
  Handle<Transform> _target;
  std::vector<glm::vec2> _path;
  bool _snapping;
  glm::vec2 _origin{0.0f};
};

// Draws the offsets for a shake: zero, then swings - 1 points away from the start, then zero
// again. A duration of 0.5 with a vibrato of 10 gives 5 swings, so 6 points. With fadeOut, the
// four outer ones reach 1, 0.75, 0.5 and 0.25 of the strength.
std::vector<glm::vec2> ShakePath(std::mt19937& random, float duration, float strength, int vibrato,
                                 float randomness, bool fadeOut) {
  // A negative strength counts by its size. An infinite or NaN one becomes 0, which leaves the
  // object at its start.
  strength = std::isfinite(strength) ? std::fabs(strength) : 0.0f;
  randomness = std::isfinite(randomness) ? std::clamp(randomness, 0.0f, 180.0f) : 0.0f;
  vibrato = std::max(vibrato, 1);
  // A swing out and the way home at the least; a float product can be huge, so cap first.
  float wanted = std::min(static_cast<float>(vibrato) * duration, 10000.0f);
  int swings = std::max(2, static_cast<int>(wanted));
  std::uniform_real_distribution<float> turn(-randomness, randomness);
  std::uniform_real_distribution<float> firstAngle(0.0f, 360.0f);
  std::vector<glm::vec2> path;
  path.reserve(static_cast<size_t>(swings) + 1);
  path.emplace_back(0.0f);
  float angle = firstAngle(random);
  for (int i = 0; i < swings - 1; ++i) {
    float reach = fadeOut
                      ? strength * (1.0f - static_cast<float>(i) / static_cast<float>(swings - 1))
                      : strength;
    float radians = glm::radians(angle);
    path.emplace_back(std::cos(radians) * reach, std::sin(radians) * reach);
    // Roughly back the way it came, turned by up to `randomness`.
    angle += 180.0f + turn(random);
  }
  path.emplace_back(0.0f);
  return path;
}

TweenManager* ManagerOrComplain() {
  TweenManager* manager = TweenManager::Current();
  if (!manager) Log::Error("Tween: no TweenManager module is installed; tweens do not run");
  return manager;
}

// Copies the defaults from TweenSettings at creation, so later changes to them do not reach this
// tween. The subject is the object being animated; the target starts as the same object but can be
// replaced by SetTarget. Both stay unset when no subject is given.
std::unique_ptr<TweenState> NewState(std::unique_ptr<Driver> driver, float duration,
                                     const Object* subject) {
  auto state = std::make_unique<TweenState>();
  state->driver = std::move(driver);
  state->duration = SafeDuration(duration);
  state->independent = TweenSettings::defaultTimeScaleIndependent;
  state->ease = TweenSettings::defaultEase;
  if (subject) {
    state->subject = subject->GetInstanceID();
    state->target = state->subject;
  }
  return state;
}

}  // namespace

Tween Tween::Launch(std::unique_ptr<tween_detail::TweenState> state) {
  TweenManager* manager = ManagerOrComplain();
  // With no manager the state is destroyed on return and the caller gets a default Tween.
  if (!manager) return Tween();
  return manager->Add(std::move(state));
}

Tween Tween::Float(FloatGetter getter, FloatSetter setter, float to, float duration) {
  if (!getter || !setter) {
    Log::Error("Tween::Float needs a getter and a setter");
    return Tween();
  }
  return Launch(
      NewState(std::make_unique<FloatDriver>(std::move(getter), std::move(setter), to, false),
               duration, nullptr));
}

Tween Tween::Fade(FloatGetter getter, FloatSetter setter, float to, float duration) {
  if (!getter || !setter) {
    Log::Error("Tween::Fade needs a getter and a setter");
    return Tween();
  }
  return Launch(
      NewState(std::make_unique<FloatDriver>(std::move(getter), std::move(setter), to, true),
               duration, nullptr));
}

Tween Tween::Fade(CanvasGroup& group, float to, float duration) {
  // The lambdas capture a Handle rather than the reference, since the group may be gone before the
  // tween ends. In that case reading gives 0 and writing does nothing.
  Handle<CanvasGroup> handle(&group);
  auto getter = [handle] {
    CanvasGroup* g = handle.Get();
    return g ? g->alpha : 0.0f;
  };
  auto setter = [handle](float alpha) {
    if (CanvasGroup* g = handle.Get()) g->alpha = alpha;
  };
  return Launch(
      NewState(std::make_unique<FloatDriver>(getter, setter, to, true), duration, &group));
}

Tween Tween::Move(Transform& target, const glm::vec3& to, float duration) {
  return Launch(NewState(std::make_unique<PositionDriver>(target, true, to, glm::bvec3(true)),
                         duration, &target));
}

Tween Tween::LocalMove(Transform& target, const glm::vec3& to, float duration) {
  return Launch(NewState(std::make_unique<PositionDriver>(target, false, to, glm::bvec3(true)),
                         duration, &target));
}

Tween Tween::LocalMoveX(Transform& target, float to, float duration) {
  // The zeros for y and z are never used, because the mask lets only x through.
  return Launch(NewState(std::make_unique<PositionDriver>(target, false, glm::vec3(to, 0, 0),
                                                          glm::bvec3(true, false, false)),
                         duration, &target));
}

Tween Tween::LocalMoveY(Transform& target, float to, float duration) {
  return Launch(NewState(std::make_unique<PositionDriver>(target, false, glm::vec3(0, to, 0),
                                                          glm::bvec3(false, true, false)),
                         duration, &target));
}

Tween Tween::Rotate(Transform& target, const glm::vec3& eulerTo, float duration, RotateMode mode) {
  return Launch(
      NewState(std::make_unique<RotationDriver>(target, true, eulerTo, mode), duration, &target));
}

Tween Tween::LocalRotate(Transform& target, const glm::vec3& eulerTo, float duration,
                         RotateMode mode) {
  return Launch(
      NewState(std::make_unique<RotationDriver>(target, false, eulerTo, mode), duration, &target));
}

Tween Tween::ShakePosition(Transform& target, float duration, float strength, int vibrato,
                           float randomness, bool snapping, bool fadeOut) {
  // Does not go through Launch because the manager's random generator is needed before the state
  // can be built.
  TweenManager* manager = ManagerOrComplain();
  if (!manager) return Tween();
  // Cleaned before the path is drawn, since the duration also decides the number of swings.
  duration = SafeDuration(duration);
  auto path = ShakePath(manager->Random(), duration, strength, vibrato, randomness, fadeOut);
  return manager->Add(NewState(std::make_unique<ShakeDriver>(target, std::move(path), snapping),
                               duration, &target));
}

// The common gate for the calls on a handle. The manager owns the state, so the pointer is looked
// up for each call and not stored.
tween_detail::TweenState* Tween::State() const {
  if (_id == 0) return nullptr;
  TweenManager* manager = TweenManager::Current();
  return manager ? manager->Find(_id) : nullptr;
}

// Like the setters below, returns a copy of the handle so calls can be chained; on a tween that is
// gone the chain simply has no effect.
Tween Tween::SetEase(Ease ease) const {
  if (auto* s = State()) s->ease = ease;
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
  if (auto* s = State()) {
    // Any negative count is stored as -1 and 0 is raised to 1: -5 becomes -1, 0 becomes 1, 3 stays
    // 3.
    s->loops = loops < 0 ? -1 : std::max(loops, 1);
    s->loopType = type;
  }
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  if (auto* s = State()) s->delay = SafeDuration(seconds);
  return *this;
}

Tween Tween::SetTimeScaleIndependent(bool independent) const {
  if (auto* s = State()) s->independent = independent;
  return *this;
}

Tween Tween::SetTarget(const Object* target) const {
  // Null clears the target but leaves the subject, so the tween can still be killed through the
  // object it animates.
  if (auto* s = State()) s->target = target ? target->GetInstanceID() : ObjectId{};
  return *this;
}

Tween Tween::OnComplete(Callback callback) const {
  if (auto* s = State()) s->onComplete = std::move(callback);
  return *this;
}

Tween Tween::OnUpdate(Callback callback) const {
  if (auto* s = State()) s->onUpdate = std::move(callback);
  return *this;
}

void Tween::Pause() const {
  if (auto* s = State()) s->paused = true;
}

void Tween::Play() const {
  if (auto* s = State()) s->paused = false;
}

void Tween::Kill(bool complete) const {
  TweenManager* manager = TweenManager::Current();
  // The manager needs no check of its own: State returns a pointer only when a current manager
  // exists.
  if (auto* s = State()) manager->Kill(*s, complete);
}

bool Tween::IsActive() const {
  return State() != nullptr;
}

bool Tween::IsPlaying() const {
  auto* s = State();
  // Looks only at the pause flag, so a delay that has been set makes no difference.
  return s && !s->paused;
}

int Tween::Kill(const Object* target, bool complete) {
  TweenManager* manager = TweenManager::Current();
  if (!manager || !target) return 0;
  return manager->KillMatching(
      [id = target->GetInstanceID()](const TweenState& s) {
        // Either id is enough, so a tween given another target is still found through the object
        // it animates.
        return s.target == id || s.subject == id;
      },
      complete);
}

int Tween::KillAll(bool complete) {
  TweenManager* manager = TweenManager::Current();
  if (!manager) return 0;
  // The condition accepts every state, so targets and subjects play no part.
  return manager->KillMatching([](const TweenState&) { return true; }, complete);
}

bool Tween::IsTweening(const Object* target) {
  TweenManager* manager = TweenManager::Current();
  if (!manager || !target) return false;
  // Uses the same match as Kill, so the two agree on which tweens belong to an object.
  return manager->AnyMatching([id = target->GetInstanceID()](const TweenState& s) {
    return s.target == id || s.subject == id;
  });
}

size_t Tween::ActiveCount() {
  TweenManager* manager = TweenManager::Current();
  return manager ? manager->ActiveCount() : 0;
}

}  // namespace engine
