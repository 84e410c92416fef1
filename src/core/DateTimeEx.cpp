/*
 * Shows a span in its largest whole unit and drops the rest, falling back to a minutes and seconds
 * clock. The one-argument form runs the same code with a lookup into the localization manager.
 */
#include "src/core/DateTimeEx.h"

#include "engine/l10n/LocalizationManager.h"

#include <cstdlib>

namespace mechanova {
namespace {

// At least two digits, the sign in front ("05", "-05", "123").
std::string TwoDigits(int value) {
  std::string digits = std::to_string(std::abs(value));
  // Pads before the sign is added, so -5 becomes "05" and then "-05".
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

}  // namespace

std::string DateTimeEx::ToTimeLeft(engine::TimeSpan time, const TextLookup& text) {
  const int days = time.Days();
  const int hours = time.Hours();
  if (days == 1) return "1 " + text("day");
  if (days >= 2) return std::to_string(days) + " " + text("days");
  if (hours >= 2) return std::to_string(hours) + " " + text("hours");
  if (hours == 1) return "1 " + text("hour");
  return TwoDigits(time.Minutes()) + ":" + TwoDigits(time.Seconds());
}

std::string DateTimeEx::ToTimeLeft(engine::TimeSpan time) {
  return ToTimeLeft(time, [](std::string_view key) {
    // Without a manager the key itself is shown, as in "2 days".
    auto* l10n = engine::LocalizationManager::Instance();
    return l10n ? l10n->GetTextValue(key) : std::string(key);
  });
}

}  // namespace mechanova
