// Calendar values for stored timers: a time span and a date-time counted in ticks of 100 ns
// from 0001-01-01 00:00:00 (proleptic Gregorian), with a kind (local, UTC or unspecified).
// "Now" comes from engine::WallClock, so a test that moves the clock moves these too.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace engine {

class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}
  constexpr TimeSpan(int hours, int minutes, int seconds)
      : _ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
  constexpr TimeSpan(int days, int hours, int minutes, int seconds)
      : _ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
               seconds * TicksPerSecond) {}

  static constexpr TimeSpan Zero() { return TimeSpan(); }
  static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
  static constexpr TimeSpan FromMilliseconds(int64_t ms) {
    return TimeSpan(ms * TicksPerMillisecond);
  }
  static constexpr TimeSpan FromSeconds(int64_t s) { return TimeSpan(s * TicksPerSecond); }
  static constexpr TimeSpan FromMinutes(int64_t m) { return TimeSpan(m * TicksPerMinute); }
  static constexpr TimeSpan FromHours(int64_t h) { return TimeSpan(h * TicksPerHour); }
  static constexpr TimeSpan FromDays(int64_t d) { return TimeSpan(d * TicksPerDay); }

  constexpr int64_t Ticks() const { return _ticks; }
  // Components truncate toward zero, so a negative span has negative components.
  constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>((_ticks / TicksPerHour) % 24); }
  constexpr int Minutes() const { return static_cast<int>((_ticks / TicksPerMinute) % 60); }
  constexpr int Seconds() const { return static_cast<int>((_ticks / TicksPerSecond) % 60); }
  constexpr int Milliseconds() const {
    return static_cast<int>((_ticks / TicksPerMillisecond) % 1000);
  }
  constexpr double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }

  constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(_ticks + o._ticks); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(_ticks - o._ticks); }
  constexpr TimeSpan& operator+=(TimeSpan o) { return *this = *this + o; }
  constexpr TimeSpan& operator-=(TimeSpan o) { return *this = *this - o; }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  int64_t _ticks = 0;
};

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
 public:
  static constexpr int64_t MinTicks = 0;
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  // Ticks of 1970-01-01 00:00:00, the system clock's epoch.
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  // Throws std::out_of_range outside MinTicks..MaxTicks.
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Throws std::out_of_range for a date or time that does not exist.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }
  // The wall clock's instant, as local time and as UTC.
  static DateTime Now();
  static DateTime UtcNow();

  constexpr int64_t Ticks() const { return _ticks; }
  constexpr DateTimeKind Kind() const { return _kind; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>((_ticks / TimeSpan::TicksPerHour) % 24); }
  int Minute() const { return static_cast<int>((_ticks / TimeSpan::TicksPerMinute) % 60); }
  int Second() const { return static_cast<int>((_ticks / TimeSpan::TicksPerSecond) % 60); }
  TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

  // A local value converts by the device's time-zone rules at that instant; unspecified values
  // are taken as the other kind, so they convert too.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;

  // The 64-bit form kept in stored settings: bits 0-61 ticks, bits 62-63 the kind. A local
  // value is written as its UTC instant with bit 63 set (a negative number) and reads back as
  // local time of this device.
  int64_t ToBinary() const;
  // Throws std::out_of_range for a value that holds no valid date-time.
  static DateTime FromBinary(int64_t data);

  // "2026-03-01T10:20:30.0000000" (for logs and tests).
  std::string ToString() const;

  // Arithmetic keeps the kind; throws std::out_of_range past the valid range.
  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const;
  DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
  DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
  TimeSpan operator-(const DateTime& other) const { return TimeSpan(_ticks - other._ticks); }

  // Comparison looks at ticks only, whatever the kinds.
  bool operator==(const DateTime& o) const { return _ticks == o._ticks; }
  std::strong_ordering operator<=>(const DateTime& o) const { return _ticks <=> o._ticks; }

 private:
  int64_t _ticks = 0;
  DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace engine
