// Letter case of UTF-8 text the way the invariant culture sees it: Unicode's simple case
// folding for the Latin, Greek and Cyrillic letters, so "Ölkanne" and "ölkanne" are equal.
// Bytes that are not UTF-8 compare as themselves.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The lower-case partner that upper- and lower-case forms of a letter share (the letter
// itself when it has none).
char32_t FoldCase(char32_t c);

bool EqualsIgnoreCaseInvariant(std::string_view a, std::string_view b);

}  // namespace engine
