// The engine's clocks. Game time advances by the frame time scaled by timeScale; real time
// by the frame time alone. Physics runs on its own clock in fixed steps of fixedDeltaTime:
// a long frame takes several steps, a short one may take none.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  // Seconds of game time since the last frame (inside FixedUpdate: the fixed step).
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static double GetTime();       // game seconds since start (inside FixedUpdate: fixedTime)
  static double UnscaledTime();  // real seconds since start
  static double FixedTime();     // game seconds simulated by physics steps
  static float FixedDeltaTime() { return kFixedStep; }
  static float TimeScale();
  static void SetTimeScale(float scale);
  static int64_t FrameCount();  // frames begun; the first frame is 1
  static int64_t FixedStepCount();
  static bool InFixedTimeStep();
  // A game frame never advances game time by more than this, so a stall cannot spiral into
  // hundreds of physics steps.
  static float MaximumDeltaTime() { return kMaximumDeltaTime; }

  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  static constexpr float kFixedStep = 0.02f;
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

 private:
  friend class SceneLoop;
  static void Reset();
  // Starts a frame of `realSeconds`; returns how many physics steps it takes.
  static int BeginFrame(double realSeconds);
  static void BeginFixedStep();
  static void EndFixedStep();
  static void EndFrame();
};

}  // namespace engine
