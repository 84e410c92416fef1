// The shipped string tables: the faults a translator makes when editing them by hand.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/l10n/LocalizationManager.h"
#include "engine/l10n/StringTable.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

// Loads the real string tables from the asset roots and checks their keys and texts. The language
// list is that of default LocalizationOptions, the one a manager built without options uses, so a
// language added there is tested here without further edits. Most tests read the files directly
// through Shipped and KeysOf; the last goes through a LocalizationManager and expects an empty
// log.
std::vector<std::string> ShippedLanguages() {
  return LocalizationOptions{}.languages;
}

// ADD_FAILURE marks the test failed but lets it go on, and unlike ASSERT it may be used in a
// function that returns a value. An empty table comes back on failure, so the other languages are
// still checked.
StringTable Shipped(const std::string& code) {
  auto file = Paths::FindAsset("strings/" + code + ".json");
  if (!file) {
    ADD_FAILURE() << "no strings/" << code << ".json";
    return {};
  }
  std::vector<std::string> problems;
  auto table = LoadStringTable(*file, problems);
  // Problems are reported even when a table was loaded, since single bad entries may be skipped.
  for (const auto& problem : problems) ADD_FAILURE() << file->string() << ": " << problem;
  return table.value_or(StringTable{});
}

std::set<std::string> KeysOf(const StringTable& table) {
  std::set<std::string> keys;
  for (const auto& [key, text] : table) keys.insert(key);
  return keys;
}

TEST(StringTables, EveryTableHasExactlyTheKeysOfEnglish) {
  auto english = KeysOf(Shipped("en"));
  // Without this stop, an unreadable English table would flag every key of the other languages as
  // extra.
  ASSERT_FALSE(english.empty());
  for (const auto& code : ShippedLanguages()) {
    auto keys = KeysOf(Shipped(code));
    // Checked in both directions: a misspelt key shows up once as lacking and once as extra.
    for (const auto& key : english) {
      EXPECT_TRUE(keys.count(key)) << code << ".json lacks '" << key << "'";
    }
    for (const auto& key : keys) {
      EXPECT_TRUE(english.count(key)) << code << ".json has '" << key << "', en.json does not";
    }
  }
}

TEST(StringTables, NoTextIsEmptyOrPaddedWithSpaces) {
  for (const auto& code : ShippedLanguages()) {
    for (const auto& [key, text] : Shipped(code)) {
      EXPECT_FALSE(text.empty()) << code << ": '" << key << "'";
      // front() and back() are undefined on an empty string.
      if (text.empty()) continue;
      EXPECT_NE(text.front(), ' ') << code << ": '" << key << "'";
      EXPECT_NE(text.back(), ' ') << code << ": '" << key << "'";
    }
  }
}

// English alone is enough here, because the first test holds the other tables to the same keys.
TEST(StringTables, EnglishHasEveryKeyTheGameAsksFor) {
  std::vector<std::string> used = {
      "DontHaveTips", "DontHaveGems",   "BUY",     "YES",     "full",  "day",       "days",
      "hour",         "hours",          "24Hours", "Seconds", "Gems",  "Life",      "Lives",
      "LifeLimit",    "UnlimitedLives", "7Days",   "hint",    "hints", "Watch ADS", "LanguageName"};
  for (int i = 1; i <= 6; ++i) used.push_back("MissionText" + std::to_string(i));
  for (int i = 1; i <= 6; ++i) used.push_back("FailText" + std::to_string(i));
  for (int i = 1; i <= 8; ++i) used.push_back("Hint" + std::to_string(i));
  auto english = KeysOf(Shipped("en"));
  for (const auto& key : used) EXPECT_TRUE(english.count(key)) << key;
}

TEST(StringTables, EveryShippedLanguageLoadsWithoutComplaint) {
  Log::SetEcho(false);
  Log::Clear();
  LocalizationManager manager;
  std::set<std::string> names;
  for (const auto& language : manager.GetSupportedLanguages()) {
    ASSERT_TRUE(manager.ChangeLanguage(language.languageCode));
    names.insert(manager.GetTextValue("LanguageName"));
    EXPECT_TRUE(manager.HasTextValue("MissionText1"));
  }
  // A table whose LanguageName was left in another language, or fell back to English, would make
  // the set smaller than the list.
  EXPECT_EQ(names.size(), manager.GetSupportedLanguages().size());  // each names itself
  // The message is built just when the check fails, so front() has a line to return.
  EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front();
  Log::SetEcho(true);
}

}  // namespace
}  // namespace engine
