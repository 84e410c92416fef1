/*
 * Checks date and time values held as tick counts: calendar fields to ticks and back, the parts of
 * a span, the current time, and the packed 64-bit form that carries a kind along with the ticks.
 * The fixture puts the process in a fixed time zone before each test, and afterwards restores the
 * earlier zone and the system clock. A test may therefore switch zone or set the wall clock midway
 * without affecting the next one.
 */
#include "engine/platform/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>

#include "engine/platform/WallClock.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

namespace {

// Central European rules written out, so the tests need no time-zone database.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

class DateTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    // Copied, because setenv may invalidate the pointer getenv returned. An unset variable is kept
    // apart from an empty one, so TearDown knows whether to set or unset it.
    _savedTz = tz ? std::optional<std::string>(tz) : std::nullopt;
    UseZone(kBerlin);
  }
  void TearDown() override {
    if (_savedTz) {
      setenv("TZ", _savedTz->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
    engine::WallClock::UseSystemClock();
  }
  static void UseZone(const char* zone) {
    setenv("TZ", zone, 1);
    // The C library keeps its own parsed copy of the zone; without this call, local conversions
    // could go on using the old rules.
    tzset();
  }
  std::optional<std::string> _savedTz;
};

TEST_F(DateTimeTest, CalendarDatesMapToTicksAndBack) {
  struct Case {
    int y, mo, d, h, mi, s;
    int64_t ticks;
  };
  // Ticks count from the start of year 1, ten million to the second. The last row begins the final
  // second, so 9,999,999 ticks still follow it up to MaxTicks.
  const Case cases[] = {
      {1, 1, 1, 0, 0, 0, 0},
      {1970, 1, 1, 0, 0, 0, DateTime::UnixEpochTicks},
      {2000, 1, 1, 0, 0, 0, 630'822'816'000'000'000},
      {2024, 2, 29, 12, 30, 15, 638'448'066'150'000'000},
      {9999, 12, 31, 23, 59, 59, DateTime::MaxTicks - 9'999'999},
  };
  for (const auto& c : cases) {
    DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(t.Ticks(), c.ticks) << c.y;
    EXPECT_EQ(t.Year(), c.y);
    EXPECT_EQ(t.Month(), c.mo);
    EXPECT_EQ(t.Day(), c.d);
    EXPECT_EQ(t.Hour(), c.h);
    EXPECT_EQ(t.Minute(), c.mi);
    EXPECT_EQ(t.Second(), c.s);
  }
  EXPECT_EQ(DateTime(2024, 2, 29, 12, 30, 15).ToString(), "2024-02-29T12:30:15.0000000");
  // 2023 has no 29 February. Bad fields throw instead of rolling over into the next month, and so
  // does a single tick past either end of the range.
  EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime(2023, 13, 1), std::out_of_range);
  EXPECT_THROW(DateTime::MaxValue() + TimeSpan(1), std::out_of_range);
  EXPECT_THROW(DateTime::MinValue() - TimeSpan(1), std::out_of_range);
}

TEST_F(DateTimeTest, SpansSplitIntoComponents) {
  TimeSpan span(1, 20, 5, 9);
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(span.Hours(), 20);
  EXPECT_EQ(span.Minutes(), 5);
  EXPECT_EQ(span.Seconds(), 9);
  EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
  TimeSpan negative = -TimeSpan(0, 5, 9);
  // Every part carries the sign: minus 5 min 9 s reads as -5 and -9, not as -6 and 51.
  EXPECT_EQ(negative.Minutes(), -5);
  EXPECT_EQ(negative.Seconds(), -9);
  EXPECT_EQ(TimeSpan::FromMinutes(30).Ticks(), 18'000'000'000);
}

TEST_F(DateTimeTest, NowFollowsTheWallClockInLocalTime) {
  // 2026-01-15 11:00:00 UTC is 12:00 in Berlin (winter), 2026-07-01 10:00 UTC is 12:00 (summer).
  const struct {
    int64_t unixSeconds;
    int localHour;
  } cases[] = {{1768474800, 12}, {1782900000, 12}};
  for (const auto& c : cases) {
    engine::WallClock::Set(
        std::chrono::system_clock::time_point(std::chrono::seconds(c.unixSeconds)));
    DateTime utc = DateTime::UtcNow();
    DateTime local = DateTime::Now();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(utc.Ticks(), DateTime::UnixEpochTicks + c.unixSeconds * TimeSpan::TicksPerSecond);
    EXPECT_EQ(local.Hour(), c.localHour);
    EXPECT_EQ(local.ToUniversalTime().Ticks(), utc.Ticks());
  }
  // The clock still stands at the summer case, 10:00 UTC on 1 July; 25 hours later it is 11:00
  // UTC, which is 13:00 in Berlin.
  engine::WallClock::Advance(std::chrono::hours(25));
  EXPECT_EQ(DateTime::Now().Hour(), 13);
}

TEST_F(DateTimeTest, BinaryFormKeepsKindAndLocalInstant) {
  DateTime unspecified(2026, 3, 1, 10, 20, 30);
  // The kind sits in the top two bits. Unspecified leaves them clear, so the packed value is the
  // bare tick count; UTC sets bit 62.
  EXPECT_EQ(unspecified.ToBinary(), unspecified.Ticks());
  EXPECT_EQ(DateTime::FromBinary(unspecified.ToBinary()).Kind(), DateTimeKind::Unspecified);

  DateTime utc(2026, 3, 1, 10, 20, 30, DateTimeKind::Utc);
  EXPECT_EQ(utc.ToBinary(), utc.Ticks() | (int64_t{1} << 62));
  EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()).Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()), utc);

  for (auto local : {DateTime(2026, 1, 15, 12, 0, 0, DateTimeKind::Local),
                     DateTime(2026, 7, 1, 12, 0, 0, DateTimeKind::Local)}) {
    int64_t binary = local.ToBinary();
    EXPECT_LT(binary, 0);
    EXPECT_EQ(std::to_string(binary)[0], '-');
    // Local values set the sign bit and store UTC ticks in the lower 62 bits, which the mask picks
    // out. Noon in January is stored as 11:00 UTC, noon in July as 10:00.
    EXPECT_EQ(binary & 0x3FFF'FFFF'FFFF'FFFF, local.ToUniversalTime().Ticks());
    DateTime back = DateTime::FromBinary(binary);
    EXPECT_EQ(back, local);
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
  }

  // The first hour of year 1 in a zone east of UTC lies before the first UTC tick.
  DateTime early(1, 1, 1, 0, 30, 0, DateTimeKind::Local);
  // 00:30 at UTC+1 is 30 minutes before tick 0, that is -18,000,000,000 ticks, and must still
  // survive the round trip.
  EXPECT_EQ(DateTime::FromBinary(early.ToBinary()), early);

  // A stored local value shows the same instant in the zone the device is in now.
  int64_t stored = DateTime(2026, 1, 15, 12, 0, 0, DateTimeKind::Local).ToBinary();
  // The value is packed before the switch, while noon still means 11:00 UTC; reading it in UTC
  // then gives hour 11.
  UseZone("UTC0");
  EXPECT_EQ(DateTime::FromBinary(stored).Hour(), 11);

  // The kind bits are clear and all 62 tick bits are set, about 4.6e18, which lies beyond the last
  // tick of year 9999 (about 3.2e18).
  EXPECT_THROW(DateTime::FromBinary(0x3FFF'FFFF'FFFF'FFFF), std::out_of_range);
}

}  // namespace
