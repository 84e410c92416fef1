/*
 * Runs a table of string pairs through engine::EqualsIgnoreCaseInvariant, covering accented Latin,
 * Cyrillic and Greek letters, near misses, broken bytes and empty text.
 */
#include "engine/platform/TextCase.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCase, LettersOfEveryAlphabetTheGameShipsCompareWithoutCase) {
  const struct {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"Ölkanne", "ölkanne", true},
      {"ÄÖÜ À É Ñ Ç Ø Þ", "äöü à é ñ ç ø þ", true},
      {"ŁÓDŹ ŒUVRE Ş Ğ Ÿ", "łódź œuvre ş ğ ÿ", true},
      {"ПРУЖИНА ЁЖ Ї", "пружина ёж ї", true},
      {"ΣΟΦΊΑ", "σοφία", true},
      {"ΟΔΟΣ", "οδος", true},
      {"οδοσ", "οδος", true},  // final sigma
      {"ẞ", "ß", true},
      {"Ölkanne", "Olkanne", false},
      {"ölkanne", "ölkann", false},
      {"Ball", "Bal", false},
      {"×", "÷", false},        // signs, not letters
      {"\xC3", "\xC4", false},  // broken bytes equal only themselves
      {"a\xFF", "A\xFF", true},
      {"", "", true},
  };
  // Each pair is compared in both orders, so a comparison that folds the case of just one argument
  // fails in one of them.
  for (const auto& c : cases) {
    EXPECT_EQ(engine::EqualsIgnoreCaseInvariant(c.a, c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(engine::EqualsIgnoreCaseInvariant(c.b, c.a), c.equal) << c.b << " / " << c.a;
  }
}

}  // namespace
