/*
 * Converts ticks to calendar dates and back, local time to UTC and back, and both to the stored
 * 64-bit form. Dates go through a day count, which Year, Month and Day each work out afresh from
 * the ticks. Conversions between local and UTC take their offset from LocalOffsetAtUtc, which
 * expects a UTC instant, so going from local to UTC needs a guess first. ToUniversalTime and
 * ToLocalTime clamp at the ends of the range, while construction, arithmetic and FromBinary throw.
 */
#include "engine/platform/DateTime.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "engine/platform/WallClock.h"

namespace engine {
namespace {

constexpr uint64_t kLocalMask = 0x8000'0000'0000'0000ULL;
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;
// One more than kTicksMask can hold; adding it to a small negative tick count gives the value that
// the low 62 bits can store.
constexpr int64_t kTicksCeiling = 0x4000'0000'0000'0000LL;
constexpr int kKindShift = 62;

// Days from 0001-01-01 to year/month/day (proleptic Gregorian); after H. Hinnant's algorithm.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so that the leap day comes last: 2024-02-29 belongs to year 2023
  // here.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // With March as month 0, (153 * month + 2) / 5 is the number of days before the month: 0 for
  // March, 31 for April, 61 for May.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
  // 1970-01-01, era 4 and doe 135080 add up to exactly 719468, which leaves 0.
  const int64_t fromUnixEpoch = era * 146097 + static_cast<int64_t>(doe) - 719468;
  return fromUnixEpoch + 719162;  // 719162 days from 0001-01-01 to 1970-01-01
}

struct Civil {
  int year;
  unsigned month;
  unsigned day;
};

// The inverse of DaysFromCivil, by way of the same March-based years.
Civil CivilFromDays(int64_t days) {
  // Moves the origin to 0000-03-01, so day 0 (0001-01-01) becomes 306.
  int64_t z = days - 719162 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. Day 1460 is the leap day that ends the fourth
  // year: 1459 / 365 gives year 3, where 1460 / 365 would give 4.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Inverts the days-before-month formula: day 30 gives 152 / 153 = 0 (March), day 31 gives 157 /
  // 153 = 1 (April).
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), m, d};
}

bool IsLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

void CheckRange(int64_t ticks) {
  if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks) {
    throw std::out_of_range("date-time out of range");
  }
}

// Offset of local time from UTC at a UTC instant, in ticks. The C library only knows the
// years around the system clock's epoch; instants far outside use the offset at the edge.
int64_t LocalOffsetAtUtc(int64_t utcTicks) {
  // The window runs from about 1700 to 2199, inside the roughly 292 years either side of 1970 that
  // a 64-bit count of nanoseconds can span.
  constexpr int64_t kLow = 621'355'968'000'000'000 - 270LL * 365 * TimeSpan::TicksPerDay;
  constexpr int64_t kHigh = 621'355'968'000'000'000 + 230LL * 365 * TimeSpan::TicksPerDay;
  const int64_t clamped = std::clamp(utcTicks, kLow, kHigh);
  const auto sinceEpoch =
      std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>(clamped - DateTime::UnixEpochTicks);
  const WallClock::TimePoint at(
      std::chrono::duration_cast<WallClock::TimePoint::duration>(sinceEpoch));
  return WallClock::LocalOffset(at).count() * TimeSpan::TicksPerSecond;
}

int64_t LocalToUtcTicks(int64_t localTicks) {
  // The offset depends on the instant, which depends on the offset: two steps settle it
  // everywhere except inside a daylight-saving jump, where either answer is fair.
  int64_t guess = localTicks - LocalOffsetAtUtc(localTicks);
  // For 12:00 local at UTC+2, the first step reads the offset at 12:00 UTC and guesses 10:00; this
  // one reads it at 10:00 UTC, the real instant.
  return localTicks - LocalOffsetAtUtc(guess);
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
  CheckRange(ticks);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind)
    : _kind(kind) {
  // The month is tested before DaysInMonth uses it as an array index.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59) {
    throw std::out_of_range("date-time out of range");
  }
  // Needs no CheckRange: the fields accepted above end at 9999-12-31 23:59:59, which is below
  // MaxTicks.
  _ticks = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) *
               TimeSpan::TicksPerDay +
           hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond;
}

DateTime DateTime::UtcNow() {
  const auto since = WallClock::Now().time_since_epoch();
  const auto ticks =
      std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(since)
          .count();
  return DateTime(UnixEpochTicks + ticks, DateTimeKind::Utc);
}

DateTime DateTime::Now() {
  return UtcNow().ToLocalTime();
}

int DateTime::Year() const {
  return CivilFromDays(_ticks / TimeSpan::TicksPerDay).year;
}
int DateTime::Month() const {
  return static_cast<int>(CivilFromDays(_ticks / TimeSpan::TicksPerDay).month);
}
int DateTime::Day() const {
  return static_cast<int>(CivilFromDays(_ticks / TimeSpan::TicksPerDay).day);
}

DateTime DateTime::ToUniversalTime() const {
  if (_kind == DateTimeKind::Utc) return *this;
  // Without the clamp, MinValue taken as local time east of UTC would be negative and the
  // constructor would throw.
  int64_t utc = std::clamp(LocalToUtcTicks(_ticks), MinTicks, MaxTicks);
  return DateTime(utc, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (_kind == DateTimeKind::Local) return *this;
  // Unspecified ticks count as UTC here but as local time in ToUniversalTime, so the two calls
  // shift the same value in opposite directions.
  int64_t local = std::clamp(_ticks + LocalOffsetAtUtc(_ticks), MinTicks, MaxTicks);
  return DateTime(local, DateTimeKind::Local);
}

int64_t DateTime::ToBinary() const {
  if (_kind == DateTimeKind::Local) {
    int64_t utc = LocalToUtcTicks(_ticks);
    // A local time just after 0001-01-01 can fall before the first UTC tick; it wraps into
    // the top of the tick range, and FromBinary undoes that.
    if (utc < 0) utc += kTicksCeiling;
    return static_cast<int64_t>(static_cast<uint64_t>(utc) | kLocalMask);
  }
  // Only Unspecified (0) and Utc (1) get here, so the kind sets at most bit 62 and the result is
  // never negative.
  return static_cast<int64_t>(static_cast<uint64_t>(_ticks) |
                              (static_cast<uint64_t>(_kind) << kKindShift));
}

DateTime DateTime::FromBinary(int64_t data) {
  const auto bits = static_cast<uint64_t>(data);
  int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
  if (bits & kLocalMask) {
    // Valid ticks end near 3.16e18 and the ceiling is near 4.61e18, so the last day below the
    // ceiling can only hold a wrapped negative instant.
    if (ticks > kTicksCeiling - TimeSpan::TicksPerDay) ticks -= kTicksCeiling;
    // The offset is looked up again on this device, so after a change of time zone the instant
    // stays and the clock reading differs.
    int64_t local = ticks + LocalOffsetAtUtc(ticks);
    CheckRange(local);
    return DateTime(local, DateTimeKind::Local);
  }
  // Bit 63 is clear here, which leaves 0 or 1: Unspecified or Utc.
  auto kind = static_cast<DateTimeKind>(bits >> kKindShift);
  CheckRange(ticks);
  return DateTime(ticks, kind);
}

std::string DateTime::ToString() const {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", Year(), Month(),
                Day(), Hour(), Minute(), Second(),
                static_cast<long long>(_ticks % TimeSpan::TicksPerSecond));
  return buffer;
}

DateTime DateTime::operator+(TimeSpan span) const {
  const int64_t t = span.Ticks();
  // Both tests avoid overflow before the sum is made: MaxTicks - t stays positive or small for a
  // positive t, and _ticks is never negative when a negative t is added.
  if ((t > 0 && _ticks > MaxTicks - t) || (t < 0 && _ticks + t < MinTicks)) {
    throw std::out_of_range("date-time out of range");
  }
  return DateTime(_ticks + t, _kind);
}

DateTime DateTime::operator-(TimeSpan span) const {
  return *this + (-span);
}

}  // namespace engine
