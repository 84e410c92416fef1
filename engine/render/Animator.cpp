/*
 * Plays key-framed clips by writing sampled values straight into transforms and sprite renderers.
 * Each Update runs Advance, which checks transitions, moves _time and calls Apply; Apply samples
 * the tracks of the current state and writes them through bindings. A binding is made once per
 * path and property and keeps the value found at that moment, which Rebind writes back and
 * rotation tracks build on. Binding therefore has to come before the first write, so Play and
 * OnEnable bind the tracks of every state first.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

glm::vec3 Sample(const std::vector<std::pair<float, glm::vec3>>& keys, float t, bool stepped) {
  if (t <= keys.front().first) return keys.front().second;
  if (t >= keys.back().first) return keys.back().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t < keys[i].first) {
      if (stepped) return keys[i - 1].second;
      float span = keys[i].first - keys[i - 1].first;
      float f = span > 0 ? (t - keys[i - 1].first) / span : 1.0f;
      return glm::mix(keys[i - 1].second, keys[i].second, f);
    }
  }
  return keys.back().second;
}

}  // namespace

void Animator::AddState(AnimatorState state) {
  // Read before the moves below, which leave state.name unspecified.
  if (_defaultState.empty()) _defaultState = state.name;
  for (auto& existing : _states) {
    if (existing.name == state.name) {
      // _current holds a name, not a pointer, so replacing the playing state carries on at the
      // same _time in the new clip.
      existing = std::move(state);
      return;
    }
  }
  _states.push_back(std::move(state));
}

void Animator::AddTransition(AnimatorTransition transition) {
  _transitions.push_back(std::move(transition));
}

bool Animator::HasState(const std::string& name) const {
  return State(name) != nullptr;
}

// The pointer goes into _states, so it must not be kept across AddState.
const AnimatorState* Animator::State(const std::string& name) const {
  for (const auto& state : _states) {
    if (state.name == name) return &state;
  }
  return nullptr;
}

// Finds or creates the binding for the track's path and property. A failed lookup is stored too,
// so the warning is logged once and later calls just return null. The pointer goes into _bindings
// and lasts only until the next binding is added.
Animator::Binding* Animator::Bind(const AnimationTrack& track) {
  for (auto& b : _bindings) {
    if (b.path == track.path && b.property == track.property) return b.found ? &b : nullptr;
  }
  Binding b;
  b.path = track.path;
  b.property = track.property;
  Transform* target = track.path.empty() ? &GetTransform() : GetTransform().Find(track.path);
  if (target) {
    b.transform = target;
    b.found = true;
    switch (track.property) {
      case AnimatedProperty::LocalRotation:
        b.rotation = target->LocalRotation();
        // The starting angle in degrees, which Apply subtracts from each key.
        b.vector = glm::vec3(target->LocalEulerAngles().z, 0, 0);
        break;
      case AnimatedProperty::LocalPosition:
        b.vector = target->LocalPosition();
        break;
      case AnimatedProperty::LocalScale:
        b.vector = target->LocalScale();
        break;
      case AnimatedProperty::Alpha:
      case AnimatedProperty::SpriteFrame: {
        auto* sprite = target->GetGameObject().GetComponent<SpriteRenderer>();
        b.sprite = sprite;
        b.found = sprite != nullptr;
        if (sprite) {
          b.vector = glm::vec3(sprite->color.a, 0, 0);
          b.frame = sprite->GetSprite();
        }
        break;
      }
    }
  }
  if (!b.found) Log::Warning("Animator on " + GetGameObject().Name() + ": no target " + track.path);
  _bindings.push_back(std::move(b));
  return _bindings.back().found ? &_bindings.back() : nullptr;
}

// Covers all states, not just the playing one, so that no clip has changed a property before its
// initial value is recorded. Repeated calls add nothing for tracks already bound.
void Animator::BindAll() {
  for (const auto& state : _states) {
    for (const auto& track : state.clip.tracks) Bind(track);
  }
}

void Animator::OnEnable() {
  BindAll();
  if (!_defaultState.empty()) Play(_defaultState);
}

void Animator::Update() {
  Advance(Time::DeltaTime() * speed);
}

void Animator::Play(const std::string& name, float normalizedTime) {
  const AnimatorState* state = State(name);
  if (!state) {
    Log::Warning("Animator on " + GetGameObject().Name() + " has no state " + name);
    return;
  }
  BindAll();
  _current = name;
  // Not clamped here: Apply wraps looping clips, and Sample holds the end keys outside their
  // range.
  _time = normalizedTime * state->clip.length;
  _holdPose = false;
  Apply();
}

void Animator::SetBool(const std::string& parameter, bool value) {
  _parameters[parameter] = value;
}

bool Animator::GetBool(const std::string& parameter) const {
  auto found = _parameters.find(parameter);
  return found != _parameters.end() && found->second;
}

float Animator::NormalizedTime() const {
  const AnimatorState* state = State(_current);
  return state && state->clip.length > 0 ? _time / state->clip.length : 0.0f;
}

// The first match in the order added wins, one per call. Skipping t.to == _current stops a
// transition from any state restarting its own target every frame. A parameter never set reads as
// false, so it satisfies a transition waiting for false.
void Animator::CheckTransitions() {
  for (const auto& t : _transitions) {
    if (!t.from.empty() && t.from != _current) continue;
    if (t.to == _current || GetBool(t.parameter) != t.value) continue;
    Play(t.to);
    return;
  }
}

void Animator::Advance(float seconds) {
  // States added after the animator was enabled: the default one starts now.
  if (_current.empty() && !_defaultState.empty()) {
    Play(_defaultState);
    return;
  }
  // Comes before the state lookup because it may change _current; a state entered here also
  // receives this step's seconds.
  CheckTransitions();
  const AnimatorState* state = State(_current);
  if (!state) return;
  // After Rebind a zero step must not reach Apply, which would replace the restored pose with the
  // clip's first keys.
  if (_holdPose && seconds == 0.0f) return;
  _holdPose = false;
  bool reverse = !state->reverseParameter.empty() && GetBool(state->reverseParameter);
  _time += seconds * state->speed * (reverse ? -1.0f : 1.0f);
  float length = state->clip.length;
  // Held at the ends, so a clip that has finished reverses at once. A looping _time runs on
  // freely, even below zero. The inner max keeps the upper bound from falling below the lower one,
  // which clamp does not allow.
  if (!state->clip.loop) _time = std::clamp(_time, 0.0f, std::max(0.0f, length));
  Apply();
}

void Animator::Apply() {
  const AnimatorState* state = State(_current);
  if (!state) return;
  float length = state->clip.length;
  float t = _time;
  if (state->clip.loop && length > 0) {
    t = std::fmod(t, length);
    // fmod keeps the sign: -0.5 in a 2 second clip stays -0.5 and becomes 1.5 here.
    if (t < 0) t += length;
  }
  for (const auto& track : state->clip.tracks) {
    Binding* b = Bind(track);
    if (!b) continue;
    Transform* target = b->transform.Get();
    if (!target) continue;
    if (track.property == AnimatedProperty::SpriteFrame) {
      if (track.frames.empty()) continue;
      // The last frame whose time has come.
      const std::shared_ptr<Sprite>* frame = &track.frames.front().second;
      // Before the first frame's time the first frame shows. With frames at 0, 0.1 and 0.2, t =
      // 0.15 picks the one at 0.1.
      for (const auto& [at, sprite] : track.frames) {
        if (at <= t) frame = &sprite;
      }
      if (SpriteRenderer* r = b->sprite.Get()) r->SetSprite(*frame);
      continue;
    }
    if (track.keys.empty()) continue;
    glm::vec3 value = Sample(track.keys, t, track.stepped);
    switch (track.property) {
      // Starting from 30 degrees, a key of 90 turns the initial rotation by 60. Building on
      // b->rotation, not the live rotation, keeps turns from adding up.
      case AnimatedProperty::LocalRotation:
        // Only the turn in the plane changes; a mirroring turn about Y stays.
        target->SetLocalRotation(
            b->rotation * glm::angleAxis(glm::radians(value.x - b->vector.x), glm::vec3(0, 0, 1)));
        break;
      case AnimatedProperty::LocalPosition:
        target->SetLocalPosition(value);
        break;
      case AnimatedProperty::LocalScale:
        target->SetLocalScale(value);
        break;
      case AnimatedProperty::Alpha:
        if (SpriteRenderer* r = b->sprite.Get()) r->color.a = value.x;
        break;
      case AnimatedProperty::SpriteFrame:
        break;
    }
  }
}

void Animator::Rebind() {
  for (auto& b : _bindings) {
    if (!b.found) continue;
    Transform* target = b.transform.Get();
    if (!target) continue;
    switch (b.property) {
      case AnimatedProperty::LocalRotation:
        target->SetLocalRotation(b.rotation);
        break;
      case AnimatedProperty::LocalPosition:
        target->SetLocalPosition(b.vector);
        break;
      case AnimatedProperty::LocalScale:
        target->SetLocalScale(b.vector);
        break;
      case AnimatedProperty::Alpha:
        if (SpriteRenderer* r = b.sprite.Get()) r->color.a = b.vector.x;
        break;
      case AnimatedProperty::SpriteFrame:
        if (SpriteRenderer* r = b.sprite.Get()) r->SetSprite(b.frame);
        break;
    }
  }
  // Set directly, as Play would apply the first keys over the pose just restored. Parameters keep
  // their values.
  _current = _defaultState;
  _time = 0.0f;
  _holdPose = true;
}

}  // namespace engine
