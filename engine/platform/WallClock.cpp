/*
 * Answers from the system clock until Set or Advance stores a fixed time, which then stands still
 * until moved or cleared.
 */
#include "engine/platform/WallClock.h"

#include <ctime>
#include <optional>

namespace engine {
namespace {

std::optional<WallClock::TimePoint>& Override() {
  static std::optional<WallClock::TimePoint> fixed;
  return fixed;
}

}  // namespace

WallClock::TimePoint WallClock::Now() {
  if (Override()) return *Override();
  return std::chrono::system_clock::now();
}

void WallClock::Set(TimePoint now) {
  Override() = now;
}

void WallClock::Advance(std::chrono::system_clock::duration by) {
  // The first Advance freezes the clock at the present system time before moving it.
  if (!Override()) Override() = std::chrono::system_clock::now();
  *Override() += by;
}

void WallClock::UseSystemClock() {
  Override().reset();
}

bool WallClock::IsOverridden() {
  return Override().has_value();
}

// At 12:00 UTC in a zone two hours ahead, local reads 14:00; taken as UTC that is 7200 seconds
// later, which is the offset.
std::chrono::seconds WallClock::LocalOffset(TimePoint at) {
  std::time_t t = std::chrono::system_clock::to_time_t(at);
  std::tm local{};
  std::tm utc{};
  localtime_r(&t, &local);
  gmtime_r(&t, &utc);
  // timegm of the local broken-down time minus the real instant gives the offset.
  std::time_t asIfUtc = timegm(&local);
  return std::chrono::seconds(asIfUtc - t);
}

}  // namespace engine
