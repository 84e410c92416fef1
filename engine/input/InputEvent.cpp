/*
 * Translates key codes to names and back through one constant table in which a key's numeric value
 * is its index. FormatRecordedEvent writes these names and ParseEvent looks them up again, so
 * reading and writing depend on the same order.
 */
#include "engine/input/InputEvent.h"

#include <array>

namespace engine {
namespace {

// In KeyCode's order; a recording stores these, so a name never changes once written.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kKeyNames = {
    "None",      "Backspace",  "Tab",         "Return",
    "Escape",    "Space",      "Delete",      "0",
    "1",         "2",          "3",           "4",
    "5",         "6",          "7",           "8",
    "9",         "A",          "B",           "C",
    "D",         "E",          "F",           "G",
    "H",         "I",          "J",           "K",
    "L",         "M",          "N",           "O",
    "P",         "Q",          "R",           "S",
    "T",         "U",          "V",           "W",
    "X",         "Y",          "Z",           "Up",
    "Down",      "Right",      "Left",        "Insert",
    "Home",      "End",        "PageUp",      "PageDown",
    "F1",        "F2",         "F3",          "F4",
    "F5",        "F6",         "F7",          "F8",
    "F9",        "F10",        "F11",         "F12",
    "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt",   "RightAlt",   "Minus",       "Equals",
    "Comma",     "Period",     "Slash",       "Mouse0",
    "Mouse1",    "Mouse2",
};
// With too few names the last entries would be empty and back() would not be "Mouse2"; too many do
// not compile. The order in between has to be kept by hand.
static_assert(kKeyNames.back() == "Mouse2", "one name per key, in KeyCode's order");

}  // namespace

std::string_view KeyName(KeyCode key) {
  const auto i = static_cast<size_t>(key);
  return i < kKeyNames.size() ? kKeyNames[i] : std::string_view("None");
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
  // Index 0 is left out, so "None" gives nullopt just as an unknown word does.
  for (size_t i = 1; i < kKeyNames.size(); ++i) {
    if (kKeyNames[i] == name) return static_cast<KeyCode>(i);
  }
  return std::nullopt;
}

}  // namespace engine
