// Which country codes choose which language on a first start. Order matters: the first
// language whose list holds the code wins ("BE" is listed for French before German).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace mechanova {

class LanguageCollection {
 public:
  LanguageCollection();

  // Language code -> the upper-case codes that select it, in insertion order.
  std::vector<std::pair<std::string, std::vector<std::string>>> Languages;

  // The language chosen for `code` (any case), or "en" when none lists it.
  std::string Select(const std::string& code) const;
};

}  // namespace mechanova
