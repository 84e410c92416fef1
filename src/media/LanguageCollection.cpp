/*
 * Picks a language for a country code by a linear scan of a small table that the constructor
 * fills.
 */
#include "src/media/LanguageCollection.h"

#include <algorithm>
#include <cctype>

namespace mechanova {

LanguageCollection::LanguageCollection() {
  // "GQ" stands under both "fr" and "es"; the scan meets "fr" first, so Select("gq") returns "fr".
  Languages = {
      {"ru", {"RU", "BY", "KZ", "KG", "GE"}},
      {"fr", {"CD", "FR", "CA", "MG", "CM", "CI", "BF", "NE", "SN", "ML", "RW", "BE", "HT", "TD",
              "GN", "BI", "BJ", "TG", "CF", "CG", "GA", "KM", "GQ", "DJ", "LU", "VU", "SC", "MC"}},
      {"es", {"MX", "CO", "ES", "AR", "PE", "CL", "EC", "GT", "CU", "BO",
              "DO", "HN", "PY", "SV", "NI", "CR", "PR", "PA", "UY", "GQ"}},
      {"de", {"DE", "BE", "AT", "CH", "LI"}},
      {"it", {"IT"}},
  };
}

std::string LanguageCollection::Select(const std::string& code) const {
  std::string upper = code;
  // The parameter is an unsigned char because std::toupper is undefined for negative values, which
  // a plain char can hold.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  for (const auto& [language, codes] : Languages) {
    if (std::find(codes.begin(), codes.end(), upper) != codes.end()) return language;
  }
  return "en";
}

}  // namespace mechanova
