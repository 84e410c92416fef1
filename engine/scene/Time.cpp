/*
 * Keeps all clock state in one static struct and advances it frame by frame. BeginFrame adds the
 * frame's time and returns how many fixed steps are due. Each step is then bracketed by
 * BeginFixedStep and EndFixedStep, and between those two DeltaTime and GetTime answer from the
 * physics clock.
 */
#include "engine/scene/Time.h"

#include <algorithm>

namespace engine {
namespace {

struct Clock {
  double delta = 0.0;
  double unscaledDelta = 0.0;
  double time = 0.0;
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  double fixedAccumulator = 0.0;
  float scale = 1.0f;
  int64_t frames = 0;
  int64_t fixedSteps = 0;
  bool inFixed = false;
  int targetFrameRate = -1;
};

Clock& C() {
  static Clock clock;
  return clock;
}

}  // namespace

float Time::DeltaTime() {
  return C().inFixed ? kFixedStep : static_cast<float>(C().delta);
}
float Time::UnscaledDeltaTime() {
  return static_cast<float>(C().unscaledDelta);
}
double Time::GetTime() {
  return C().inFixed ? C().fixedTime : C().time;
}
double Time::UnscaledTime() {
  return C().unscaledTime;
}
double Time::FixedTime() {
  return C().fixedTime;
}
float Time::TimeScale() {
  return C().scale;
}
void Time::SetTimeScale(float scale) {
  // Negative scales and NaN both become 0, so game time never runs backwards.
  C().scale = std::max(0.0f, scale);
}
int64_t Time::FrameCount() {
  return C().frames;
}
int64_t Time::FixedStepCount() {
  return C().fixedSteps;
}
bool Time::InFixedTimeStep() {
  return C().inFixed;
}
int Time::TargetFrameRate() {
  return C().targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
  C().targetFrameRate = framesPerSecond;
}

void Time::Reset() {
  C() = Clock{};
}

int Time::BeginFrame(double realSeconds) {
  Clock& c = C();
  ++c.frames;
  realSeconds = std::max(0.0, realSeconds);
  c.unscaledDelta = realSeconds;
  c.unscaledTime += realSeconds;
  // The cap touches game time only: at scale 1 a stall of 2 s adds a third of a second here, while
  // the unscaled clock takes the full 2 s.
  c.delta = std::min(realSeconds, static_cast<double>(kMaximumDeltaTime)) * c.scale;
  c.time += c.delta;
  // Physics catches up with game time; the small tolerance keeps a frame of exactly 0.02 s
  // from losing its step to rounding.
  c.fixedAccumulator += c.delta;
  int steps = 0;
  // What is left over carries into the next frame: 0.05 s on an empty accumulator gives two steps
  // and leaves about 0.01 s.
  while (c.fixedAccumulator >= kFixedStep - 1e-7) {
    c.fixedAccumulator -= kFixedStep;
    ++steps;
  }
  if (c.fixedAccumulator < 0.0) c.fixedAccumulator = 0.0;
  return steps;
}

void Time::BeginFixedStep() {
  C().inFixed = true;
  C().fixedTime += kFixedStep;
  ++C().fixedSteps;
}

void Time::EndFixedStep() {
  C().inFixed = false;
}

void Time::EndFrame() {}

}  // namespace engine
