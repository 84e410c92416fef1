#include "engine/TestHost.h"

#include "engine/platform/WallClock.h"
#include "engine/scene/ResetRegistry.h"
#include "engine/scene/SceneLoop.h"

namespace engine {

TestHost::TestHost(double frameSeconds, RunnerOptions options) : _frameSeconds(frameSeconds) {
  SceneLoop::ResetAll();
  // Program-wide settings a previous test may have changed.
  ResetRegistry::RunAll();
  // A fixed, known instant: 2026-06-01 12:00:00 UTC.
  WallClock::Set(std::chrono::system_clock::time_point(std::chrono::seconds(1780315200)));
  _runner = std::make_unique<Runner>(std::move(options));
}

TestHost::~TestHost() {
  _runner.reset();
  // Nothing this host changed leaks into whatever runs next.
  ResetRegistry::RunAll();
  WallClock::UseSystemClock();
}

void TestHost::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    WallClock::Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(_frameSeconds)));
    _runner->Frame(_frameSeconds);
  }
}

void TestHost::StepSeconds(double seconds) {
  double elapsed = 0.0;
  while (elapsed + 1e-9 < seconds) {
    Step();
    elapsed += _frameSeconds;
  }
}

void TestHost::AdvanceWallClock(std::chrono::system_clock::duration by) {
  WallClock::Advance(by);
}

}  // namespace engine
