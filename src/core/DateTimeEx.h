// Remaining-time texts for the store ("2 days", "5 hours", "05:09").
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/DateTime.h"

namespace mechanova {

// Localized text by key ("day", "days", "hour", "hours").
using TextLookup = std::function<std::string(std::string_view key)>;

class DateTimeEx {
 public:
  DateTimeEx() = delete;

  // Whole days first, then hours, then minutes and seconds: 1 day 20 hours is "1 day",
  // 90 minutes is "1 hour", under an hour "MM:SS". A negative span gives negative minute and
  // second parts ("-05:-09").
  static std::string ToTimeLeft(engine::TimeSpan time, const TextLookup& text);
  // With the texts of the language in use.
  static std::string ToTimeLeft(engine::TimeSpan time);
};

}  // namespace mechanova
