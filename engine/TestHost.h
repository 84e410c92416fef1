// Drives the engine from a test or a tool: a headless runner stepped with a fixed frame time,
// and a wall clock that only moves when told. Creating one starts from empty scenes, an empty
// routine list, fresh clocks, and runs every program-wide reset hook (ResetRegistry.h: physics
// settings, tween defaults, the input block, and whatever the game registers); destroying it
// tears every scene down and runs the hooks again. It lives beside the modules because it
// resets them all.
#pragma once

#include <chrono>
#include <memory>

#include "engine/scene/Runner.h"

namespace engine {

class TestHost {
 public:
  explicit TestHost(double frameSeconds = 1.0 / 60.0, RunnerOptions options = Headless());
  ~TestHost();

  static RunnerOptions Headless() {
    RunnerOptions options;
    options.headless = true;
    return options;
  }

  Runner& GetRunner() { return *_runner; }
  double FrameSeconds() const { return _frameSeconds; }
  void SetFrameSeconds(double seconds) { _frameSeconds = seconds; }

  void Step(int frames = 1);
  // Steps whole frames until at least `seconds` of real time have passed.
  void StepSeconds(double seconds);
  // Steps until `done` holds or `maxFrames` frames ran; returns whether it held.
  template <class F>
  bool StepUntil(F done, int maxFrames = 6000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  // The wall clock moves with every step; this moves it further.
  void AdvanceWallClock(std::chrono::system_clock::duration by);

 private:
  double _frameSeconds;
  std::unique_ptr<Runner> _runner;
};

}  // namespace engine
