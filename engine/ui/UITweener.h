// Tweens owned by an object: a value moved from `from` to `to` over `duration` seconds,
// played forward or in reverse. A tween runs while it is enabled and switches itself off
// when it arrives (style Once), so "is it running" is `IsRunning()` (== Enabled()).
// Tweens are created stopped; Play/PlayForward/PlayReverse start them. Real time by default,
// so they run while the game is paused.
#pragma once

#include <cmath>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventList.h"

namespace engine {

class UITweener : public Component {
 public:
  enum class Method { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
  enum class Style { Once, Loop, PingPong };
  enum class Direction { Reverse = -1, Toggle = 0, Forward = 1 };

  Method method = Method::Linear;
  Style style = Style::Once;
  bool ignoreTimeScale = true;
  float delay = 0.0f;     // seconds before the first step of a play
  float duration = 1.0f;  // seconds from one end to the other
  int tweenGroup = 0;     // play-tween components play only their group
  // Runs each time a Once tween arrives at either end.
  EventList<> onFinished;

  UITweener();

  bool IsRunning() const { return Enabled(); }
  // Position between the ends, 0 (from) to 1 (to).
  float TweenFactor() const { return _factor; }
  void SetTweenFactor(float factor);
  Direction GetDirection() const {
    return AmountPerDelta() < 0.0f ? Direction::Reverse : Direction::Forward;
  }

  void Play(bool forward = true);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  // Back to the end it starts from in its direction, without running.
  void ResetToBeginning();
  // Plays towards the end it is not heading to.
  void Toggle();
  // Applies the value at `factor` (0..1) with the easing method.
  void Sample(float factor, bool isFinished);

  virtual void SetStartToCurrentValue() = 0;
  virtual void SetEndToCurrentValue() = 0;

  // The tween whose onFinished list is running, or null.
  static UITweener* Current();

  // The easing curve of `method`, for factor in 0..1.
  static float Ease(Method method, float factor);

 protected:
  virtual void OnUpdate(float factor, bool isFinished) = 0;
  void Update() override;
  void OnDisable() override { _started = false; }

  // Gets or adds the tween T on `object` and starts it from its current value.
  template <class T>
  static T* Begin(GameObject& object, float duration) {
    T* tween = object.GetComponent<T>();
    if (!tween || tween->tweenGroup != 0) tween = object.AddComponent<T>();
    tween->_started = false;
    tween->duration = duration;
    tween->_factor = 0.0f;
    tween->_amountPerDelta = std::abs(tween->AmountPerDelta());
    tween->style = Style::Once;
    tween->onFinished.Clear();
    return tween;
  }
  // After Begin has set the ends: runs, or arrives at once for a duration of 0.
  void StartBegun();

 private:
  float AmountPerDelta() const;

  bool _started = false;
  double _startTime = 0.0;
  mutable float _duration = 0.0f;
  mutable float _amountPerDelta = 1000.0f;
  float _factor = 0.0f;
};

}  // namespace engine
