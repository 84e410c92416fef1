// Random (version 4) GUIDs in the 36-character lower-case hyphenated text form.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Guid {
 public:
  static std::string NewGuid();
  // True for "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" with lower-case hex digits.
  static bool IsValid(std::string_view text);
};

}  // namespace engine
