// The wall clock the game reads for "now". The runner reads the system clock; a test host
// moves it by hand so that timers spanning days can be tested in milliseconds.
#pragma once

#include <chrono>

namespace engine {

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint Now();
  // Replaces the system clock with a fixed time that only Advance/Set move.
  static void Set(TimePoint now);
  static void Advance(std::chrono::system_clock::duration by);
  // Back to the system clock.
  static void UseSystemClock();
  static bool IsOverridden();

  // Offset of local time from UTC at `at`, from the C library's time zone rules.
  static std::chrono::seconds LocalOffset(TimePoint at);
};

}  // namespace engine
