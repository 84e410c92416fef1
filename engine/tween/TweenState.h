// Inside the tween library: what one tween holds, and where its curve stands at a time.
// Not for use outside engine/tween.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

namespace engine::tween_detail {

// What a tween changes: reads its start when the tween starts, then applies eased fractions
// (0 is the start value, 1 the end value; easings may go beyond both).
class Driver {
 public:
  virtual ~Driver() = default;
  virtual void Begin() = 0;
  virtual void Apply(float eased) = 0;
};

struct TweenState {
  uint64_t id = 0;
  std::unique_ptr<Driver> driver;
  ObjectId subject;  // the object the driver changes (null: none); its death stops the tween
  ObjectId target;   // what Kill(target) matches (null: none); its death stops the tween too
  float duration = 0.0f;
  float delay = 0.0f;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Linear;
  bool independent = true;
  bool paused = false;
  bool started = false;
  bool dead = false;
  int64_t createdFrame = 0;
  double waited = 0.0;   // of the delay
  double elapsed = 0.0;  // since the start, delay excluded
  Tween::Callback onComplete;
  Tween::Callback onUpdate;

  bool ObjectsAlive() const {
    return (subject.IsNull() || Object::Find(subject)) && (target.IsNull() || Object::Find(target));
  }
};

struct Progress {
  float fraction = 0.0f;  // along the curve before easing, yoyo direction applied
  bool finished = false;  // the last cycle has ended
};

// Where the tween stands `elapsed` seconds after its start.
Progress ProgressAt(const TweenState& state, double elapsed);
// Where a completing kill leaves it: the end of the last cycle, or of the current one when
// it loops without end.
float FinalFraction(const TweenState& state);

// a + (b - a) * f that hits a and b exactly at 0 and 1.
template <class T>
T Lerp(const T& a, const T& b, float f) {
  if (f == 0.0f) return a;
  if (f == 1.0f) return b;
  return a + (b - a) * f;
}

}  // namespace engine::tween_detail
