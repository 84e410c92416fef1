// The localization manager over small tables written for each test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/l10n/LocalizationManager.h"
#include "engine/platform/Guid.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs LocalizationManager against string tables in a temporary asset root. SetUp writes an
// English and a Russian table there and points Paths at it; each test may overwrite or add tables,
// then builds a manager, changes language and looks at the texts, the listeners' calls and the
// log. The default table is read when the manager is built, so a test that alters it must write it
// first. Asset roots and the log are shared by the whole process, which is why TearDown puts the
// roots and the echo back.
class LocalizationTest : public ::testing::Test {
 protected:
  // The old roots are saved before they are replaced. The Guid in the folder name keeps runs at
  // the same time apart, and clearing the log lets a test's Log::Contains see its own messages
  // alone.
  void SetUp() override {
    _savedRoots = Paths::AssetRoots();
    _root = fs::temp_directory_path() / ("mechanova-l10n-" + Guid::NewGuid());
    fs::create_directories(_root / "strings");
    Paths::SetAssetRoots({_root});
    Log::SetEcho(false);
    Log::Clear();
    // OnlyEnglish is left out of the Russian table on purpose: the fallback tests need a key that
    // one language has and the other lacks.
    WriteTable("en", R"({"Play": "Play", "OnlyEnglish": "Only in English"})");
    WriteTable("ru", R"({"Play": "Играть"})");
  }
  void TearDown() override {
    Paths::SetAssetRoots(_savedRoots);
    Log::SetEcho(true);
    std::error_code ec;
    // The error_code overload reports a failed removal through ec instead of throwing out of
    // TearDown.
    fs::remove_all(_root, ec);
  }

  void WriteTable(const std::string& code, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // manager reads it. An existing table is replaced, and binary mode keeps the bytes as given,
    // which the bad UTF-8 case needs.
    std::ofstream(_root / "strings" / (code + ".json"), std::ios::binary) << text;
  }

  // Sets the language list alone; defaultLanguage keeps its built-in value, English, so lists
  // passed here should contain "en" unless a test is about a missing default.
  static LocalizationOptions Languages(std::vector<std::string> codes) {
    LocalizationOptions options;
    options.languages = std::move(codes);
    return options;
  }

  fs::path _root;
  std::vector<fs::path> _savedRoots;
};

TEST_F(LocalizationTest, StartsInTheDefaultLanguageWithTheSupportedOnesInOrder) {
  LocalizationManager manager;
  EXPECT_EQ(manager.GetCurrentLanguage().languageCode, "en");
  std::vector<std::string> codes;
  for (const auto& language : manager.GetSupportedLanguages()) {
    codes.push_back(language.languageCode);
  }
  // The list comes from the options and not from the files present: SetUp wrote tables for two of
  // these six.
  EXPECT_EQ(codes, (std::vector<std::string>{"en", "ru", "fr", "es", "de", "it"}));
  EXPECT_EQ(manager.GetTextValue("Play"), "Play");
}

TEST_F(LocalizationTest, ALanguageChangeReachesEverySubscriberButNotUnsubscribedOnes) {
  LocalizationManager manager(Languages({"en", "ru"}));
  std::vector<std::string> heard;
  auto first =
      manager.Subscribe([&](const Language& l) { heard.push_back("a:" + l.languageCode); });
  auto second = manager.Subscribe([&](const Language&) { heard.push_back("b"); });
  auto token = manager.Listen([&](const Language&) { heard.push_back("token"); });
  auto gone = manager.Subscribe([&](const Language&) { heard.push_back("gone"); });
  {
    // The token Listen returns unsubscribes when it goes out of scope, so this listener is gone
    // before the first change. Subscribe returns an id instead, which lasts until Unsubscribe is
    // called with it.
    auto dropped = manager.Listen([&](const Language&) { heard.push_back("dropped"); });
  }
  EXPECT_TRUE(manager.Unsubscribe(gone));
  // An id works once; the second call finds nothing and says so.
  EXPECT_FALSE(manager.Unsubscribe(gone));

  ASSERT_TRUE(manager.ChangeLanguage("ru"));
  // Listeners are called in the order they were added, whichever of the two ways they came in.
  EXPECT_EQ(heard, (std::vector<std::string>{"a:ru", "b", "token"}));
  EXPECT_EQ(manager.GetCurrentLanguage().languageCode, "ru");
  EXPECT_EQ(manager.GetTextValue("Play"), "Играть");

  heard.clear();
  EXPECT_TRUE(manager.ChangeLanguage("ru"));  // already in use: nobody is told
  EXPECT_TRUE(heard.empty());

  manager.Unsubscribe(first);
  token.Reset();
  EXPECT_FALSE(token.IsActive());
  manager.ChangeLanguage("en");
  EXPECT_EQ(heard, (std::vector<std::string>{"b"}));
  manager.Unsubscribe(second);
}

TEST_F(LocalizationTest, ListenersMayUnsubscribeOthersAndThemselvesDuringAnAnnouncement) {
  LocalizationManager manager(Languages({"en", "ru"}));
  std::vector<std::string> heard;
  // Both tokens are declared before the listeners because the first handler captures them by
  // reference. They are filled by the time ChangeLanguage runs it.
  LanguageChangeSubscription later;
  LanguageChangeSubscription self;
  self = manager.Listen([&](const Language&) {
    heard.push_back("self");
    self.Reset();   // its own handler stays alive until it returns
    later.Reset();  // a label destroyed by an earlier listener must not be called
    // A listener added during an announcement waits for the next one: the first change yields just
    // "self", the second just "new".
    manager.Subscribe([&](const Language&) { heard.push_back("new"); });
  });
  later = manager.Listen([&](const Language&) { heard.push_back("later"); });

  manager.ChangeLanguage("ru");
  EXPECT_EQ(heard, (std::vector<std::string>{"self"}));
  heard.clear();
  manager.ChangeLanguage("en");
  EXPECT_EQ(heard, (std::vector<std::string>{"new"}));
}

TEST_F(LocalizationTest, SubscriptionTokensOutliveTheManagerAndMove) {
  LanguageChangeSubscription kept;
  int calls = 0;
  {
    LocalizationManager manager(Languages({"en", "ru"}));
    auto token = manager.Listen([&](const Language&) { ++calls; });
    // Moving hands the one subscription over: the source turns inactive and the listener is still
    // called once per change, hence one call in all.
    kept = std::move(token);
    EXPECT_FALSE(token.IsActive());
    EXPECT_TRUE(kept.IsActive());
    manager.ChangeLanguage("ru");
  }
  EXPECT_EQ(calls, 1);
  // The token notices that its manager has been destroyed, so it can be kept and reset in any
  // order relative to it.
  EXPECT_FALSE(kept.IsActive());
  kept.Reset();  // the manager is gone: nothing to do, nothing to crash
}

TEST_F(LocalizationTest, AMissingKeyYieldsTheKeyAndIsLoggedOnce) {
  LocalizationManager manager;
  EXPECT_EQ(manager.GetTextValue("NoSuchKey"), "NoSuchKey");
  EXPECT_TRUE(Log::Contains("NoSuchKey"));
  auto lines = Log::Lines().size();
  EXPECT_EQ(manager.GetTextValue("NoSuchKey"), "NoSuchKey");
  EXPECT_EQ(Log::Lines().size(), lines);  // asked every frame, reported once
  // An empty key follows the same rule of returning the key, which here is empty text.
  EXPECT_EQ(manager.GetTextValue(""), "");
  EXPECT_FALSE(manager.HasTextValue("NoSuchKey"));
}

TEST_F(LocalizationTest, AKeyMissingFromATranslationFallsBackToTheDefaultLanguage) {
  LocalizationManager manager(Languages({"en", "ru"}));
  manager.ChangeLanguage("ru");
  EXPECT_EQ(manager.GetTextValue("OnlyEnglish"), "Only in English");
  // HasTextValue asks about the current language alone, so it is false even though GetTextValue
  // has just found the English text.
  EXPECT_FALSE(manager.HasTextValue("OnlyEnglish"));
  EXPECT_TRUE(Log::Contains("OnlyEnglish"));
  EXPECT_EQ(manager.GetTextValue("Nowhere"), "Nowhere");
}

TEST_F(LocalizationTest, UnsupportedLanguageCodesAreRefused) {
  LocalizationManager manager(Languages({"en", "ru"}));
  int calls = 0;
  auto token = manager.Listen([&](const Language&) { ++calls; });
  // A code must match a listed one as a whole, apart from case. "fr" fails because this manager
  // was given en and ru, and "en-US" because ChangeLanguage does not cut off a region as the
  // device lookup does.
  for (const char* code : {"", "xx", "fr", "en-US", "ru_RU", " ru", "../en", "english"}) {
    // Cleared for each code, so that a message about the previous one cannot satisfy the check.
    Log::Clear();
    EXPECT_FALSE(manager.ChangeLanguage(code)) << code;
    EXPECT_FALSE(manager.IsLanguageSupported(code)) << code;
    EXPECT_TRUE(Log::Contains("not supported")) << code;
  }
  EXPECT_EQ(manager.GetCurrentLanguage().languageCode, "en");
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(manager.ChangeLanguage("RU"));  // codes are not case-sensitive
  // The listed spelling is reported, not the "RU" that was asked for.
  EXPECT_EQ(manager.GetCurrentLanguage().languageCode, "ru");
}

TEST_F(LocalizationTest, BrokenOrMissingTablesAreLoggedAndFallBack) {
  struct Case {
    const char* name;
    const char* text;  // null: no file at all
  };
  const Case cases[] = {
      {"not JSON", R"({"Play": "Jouer",)"},
      {"not an object", R"(["Play", "Jouer"])"},
      {"bad UTF-8", "{\"Play\": \"\xff\xfe\"}"},
      {"no file", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the table left by the previous case; otherwise "no file" would read the bad UTF-8
    // one.
    fs::remove(_root / "strings" / "fr.json");
    if (c.text) WriteTable("fr", c.text);
    Log::Clear();
    LocalizationManager manager(Languages({"en", "fr"}));
    // The change succeeds even when the table cannot be used: the language becomes current and its
    // texts come from the default.
    EXPECT_TRUE(manager.ChangeLanguage("fr"));
    EXPECT_TRUE(Log::Contains("fr.json"));
    EXPECT_EQ(manager.GetTextValue("Play"), "Play");  // the default language's text
  }
}

TEST_F(LocalizationTest, EntriesThatAreNotTextAreSkippedAndTheRestIsKept) {
  WriteTable("ru", R"({"Play": "Играть", "Count": 3, "Nested": {"a": "b"}})");
  LocalizationManager manager(Languages({"en", "ru"}));
  manager.ChangeLanguage("ru");
  EXPECT_TRUE(Log::Contains("'Count'"));
  EXPECT_TRUE(Log::Contains("'Nested'"));
  EXPECT_EQ(manager.GetTextValue("Play"), "Играть");
  // A number is skipped, not turned into the text "3".
  EXPECT_FALSE(manager.HasTextValue("Count"));
}

TEST_F(LocalizationTest, ABrokenDefaultTableStillYieldsKeys) {
  WriteTable("en", "{{{");
  LocalizationManager manager(Languages({"en", "ru"}));
  EXPECT_TRUE(Log::Contains("en.json"));
  EXPECT_EQ(manager.GetTextValue("Play"), "Play");
  manager.ChangeLanguage("ru");
  // With the English table unreadable there is nothing to fall back to, so the key comes back
  // instead of "Only in English".
  EXPECT_EQ(manager.GetTextValue("OnlyEnglish"), "OnlyEnglish");
}

TEST_F(LocalizationTest, TheDeviceLanguageIsGivenOnlyWhenSupported) {
  struct Case {
    std::vector<std::string> locales;
    const char* expected;  // null: none
  };
  // The region is dropped, case is ignored and both "_" and "-" separate: "FR-be" gives fr. The
  // list is walked in order, so it_IT wins over the later en_US.
  const Case cases[] = {
      {{"de_DE"}, "de"},
      {{"de"}, "de"},
      {{"FR-be"}, "fr"},
      {{"pt_BR", "it_IT", "en_US"}, "it"},  // the player's first language we have
      {{"pt_BR", "ja_JP"}, nullptr},
      {{}, nullptr},
      {{""}, nullptr},
  };
  LocalizationManager manager;
  for (const auto& c : cases) {
    manager.SetLocaleSource([&] { return c.locales; });
    auto device = manager.GetDeviceCultureIfSupported();
    if (c.expected) {
      ASSERT_TRUE(device.has_value()) << c.expected;
      EXPECT_EQ(device->languageCode, c.expected);
    } else {
      EXPECT_FALSE(device.has_value());
    }
  }
}

TEST_F(LocalizationTest, TheDeviceLanguageComesFromSdlsPreferredLocales) {
  const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::pair<std::string, std::string>> saved;
  for (const char* name : names) {
    // The value is copied into a string before unsetenv, which may invalidate the pointer getenv
    // returned. All four variables are cleared so that LANG alone decides.
    if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
    unsetenv(name);
  }
  setenv("LANG", "es_MX.UTF-8", 1);
  LocalizationManager manager;
  auto device = manager.GetDeviceCultureIfSupported();
  // "C" names no language, so no device language is found.
  setenv("LANG", "C", 1);
  auto none = manager.GetDeviceCultureIfSupported();
  // If LANG was unset at the start it is not in saved, and without this it would stay "C" for
  // later tests. The checks come after the restore because a failed ASSERT returns at once.
  unsetenv("LANG");
  for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);

  ASSERT_TRUE(device.has_value());
  EXPECT_EQ(device->languageCode, "es");
  EXPECT_FALSE(none.has_value());
}

TEST_F(LocalizationTest, TheFirstManagerIsTheInstanceUntilItIsDestroyed) {
  ASSERT_FALSE(LocalizationManager::HasInstance());
  {
    LocalizationManager first;
    // A later manager does not take over by being built; it has to call MakeInstance.
    LocalizationManager second;
    EXPECT_EQ(LocalizationManager::Instance(), &first);
    second.MakeInstance();
    EXPECT_EQ(LocalizationManager::Instance(), &second);
  }
  // Locals go in reverse order, so the current instance is destroyed first while the older manager
  // still exists. It too is gone by this check.
  EXPECT_FALSE(LocalizationManager::HasInstance());
}

TEST_F(LocalizationTest, AnUnsupportedDefaultGivesWayToTheFirstLanguage) {
  LocalizationOptions options;
  options.languages = {"ru", "en"};
  options.defaultLanguage = "xx";
  LocalizationManager manager(options);
  EXPECT_TRUE(Log::Contains("xx"));
  EXPECT_EQ(manager.GetCurrentLanguage().languageCode, "ru");
  EXPECT_EQ(manager.GetDefaultLanguage().languageCode, "ru");
}

}  // namespace
}  // namespace engine
