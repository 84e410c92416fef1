/*
 * Advances a factor between 0 and 1 over time, eases it and hands it to OnUpdate, which applies
 * the value. The sign of _amountPerDelta is the direction, so Play, Toggle and the ping-pong style
 * turn a tween round by changing that sign. The enabled state marks a running tween: playing
 * enables it, and finishing a Once tween disables it.
 */
#include "engine/ui/UITweener.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/Time.h"

namespace engine {
namespace {

UITweener* currentTweener = nullptr;

// Four parabolas form the bounces: after first reaching about 1 the curve dips to 0.75, 0.9375 and
// 0.984375, and it ends at 1.
float Bounce(float v) {
  if (v < 0.363636f) return 7.5685f * v * v;
  if (v < 0.727272f) {
    v -= 0.545454f;
    return 7.5625f * v * v + 0.75f;
  }
  if (v < 0.90909f) {
    v -= 0.818181f;
    return 7.5625f * v * v + 0.9375f;
  }
  v -= 0.9545454f;
  return 7.5625f * v * v + 0.984375f;
}

}  // namespace

UITweener::UITweener() {
  // Stopped until played: a tween added by a template must not move anything by itself.
  SetEnabled(false);
}

UITweener* UITweener::Current() {
  return currentTweener;
}

float UITweener::Ease(Method method, float v) {
  constexpr float pi = std::numbers::pi_v<float>;
  v = std::clamp(v, 0.0f, 1.0f);
  switch (method) {
    case Method::Linear:
      return v;
    case Method::EaseIn:
      return 1.0f - std::sin(0.5f * pi * (1.0f - v));
    case Method::EaseOut:
      return std::sin(0.5f * pi * v);
    case Method::EaseInOut:
      return v - std::sin(v * 2.0f * pi) / (2.0f * pi);
    case Method::BounceIn:
      return Bounce(v);
    case Method::BounceOut:
      return 1.0f - Bounce(1.0f - v);
  }
  return v;
}

float UITweener::AmountPerDelta() const {
  if (_duration != duration) {
    _duration = duration;
    // A duration of 0.5 gives 2 per second. The rate is recomputed when the public duration
    // changes, and the current direction is kept.
    float magnitude = duration > 0.0f ? 1.0f / duration : 1000.0f;
    _amountPerDelta = _amountPerDelta < 0.0f ? -magnitude : magnitude;
  }
  return _amountPerDelta;
}

void UITweener::SetTweenFactor(float factor) {
  _factor = std::clamp(factor, 0.0f, 1.0f);
}

void UITweener::Sample(float factor, bool isFinished) {
  OnUpdate(Ease(method, factor), isFinished);
}

void UITweener::Play(bool forward) {
  float amount = std::abs(AmountPerDelta());
  _amountPerDelta = forward ? amount : -amount;
  SetEnabled(true);
  // Play itself leaves _factor alone, so a reversal halfway carries on from there. Sampling now
  // shows the value without waiting for Update.
  Sample(_factor, false);
}

void UITweener::ResetToBeginning() {
  // Clearing this makes the next Update set a new start time, so the delay applies again.
  _started = false;
  _factor = AmountPerDelta() < 0.0f ? 1.0f : 0.0f;
  Sample(_factor, false);
}

void UITweener::Toggle() {
  float amount = std::abs(AmountPerDelta());
  // A tween anywhere past its start heads back, and one at 0 goes forward.
  _amountPerDelta = _factor > 0.0f ? -amount : amount;
  SetEnabled(true);
}

void UITweener::StartBegun() {
  if (duration <= 0.0f) {
    Sample(1.0f, true);
    SetEnabled(false);
  } else {
    SetEnabled(true);
  }
}

void UITweener::Update() {
  float delta = ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  double now = ignoreTimeScale ? Time::UnscaledTime() : Time::GetTime();
  if (!_started) {
    _started = true;
    _startTime = now + delay;
    // The frame that starts a play does not move yet: its delta belongs to the time before.
    return;
  }
  if (now < _startTime) return;

  _factor += AmountPerDelta() * delta;
  if (style == Style::Loop) {
    // Keeping the fraction preserves the overshoot, so 1.25 continues at 0.25.
    if (_factor > 1.0f) _factor -= std::floor(_factor);
  } else if (style == Style::PingPong) {
    if (_factor > 1.0f) {
      // The overshoot is reflected at the end: 1.2 becomes 0.8 and the direction flips. Below
      // zero, -0.2 becomes 0.2 in the same way.
      _factor = 1.0f - (_factor - std::floor(_factor));
      _amountPerDelta = -_amountPerDelta;
    } else if (_factor < 0.0f) {
      _factor = -_factor;
      _factor -= std::floor(_factor);
      _amountPerDelta = -_amountPerDelta;
    }
  }

  if (style == Style::Once && (duration == 0.0f || _factor > 1.0f || _factor < 0.0f)) {
    // The clamp makes the last sample land exactly on 0 or 1, however far the frame overshot.
    _factor = std::clamp(_factor, 0.0f, 1.0f);
    Sample(_factor, true);
    // The tween stops before its listeners run, so a listener can play it again.
    SetEnabled(false);
    if (!currentTweener) {
      // Current returns this tween only while its listeners run.
      currentTweener = this;
      onFinished.Invoke();
      currentTweener = nullptr;
    }
  } else {
    Sample(_factor, false);
  }
}

}  // namespace engine
