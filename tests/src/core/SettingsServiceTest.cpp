/*
 * Tests the settings at two levels: the service, whose values go to the protected store, and the
 * SettingsManager, which writes to the plain one. Both stores share one database, so clearing
 * removes the entries of both. Restart acts as the end of the process, dropping the services and
 * closing the store, so what is read after it comes from disk. A service reference taken before a
 * Restart must not be used after it; the tests call Settings() again.
 */
#include "src/core/SettingsService.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/TamperedStore.h"
#include "src/core/AudioSettings.h"
#include "src/core/PersistenceFixture.h"
#include "src/core/SettingsManager.h"
#include "src/core/StorageManager.h"

namespace mechanova {
namespace {

namespace fs = std::filesystem;
using engine::DateTime;
using engine::DateTimeKind;

// A record with 64-bit numbers, stored in the settings as JSON text with its keys in the order of
// Fields.
struct Trigger {
  int64_t StartTime = 0;
  int64_t Interval = 0;
  bool IsCompleted = false;
  static constexpr std::string_view TypeName = "Trigger";
  static constexpr auto Fields() {
    return engine::FieldList(engine::Field("StartTime", &Trigger::StartTime),
                             engine::Field("Interval", &Trigger::Interval),
                             engine::Field("IsCompleted", &Trigger::IsCompleted));
  }
};

// The record that is stored under one key; it wraps the list so that the JSON root is an object.
struct Triggers {
  std::vector<Trigger> Items;
  static constexpr std::string_view TypeName = "Triggers";
  static constexpr auto Fields() {
    return engine::FieldList(engine::Field("Items", &Triggers::Items));
  }
};

class SettingsServiceTest : public tests::PersistenceTest {
 protected:
  // Registers the service when it is absent, which is the case after each Restart. The first call
  // then plays the part of the game's start, including the check of the stored version.
  ISettingsService& Settings() {
    if (!ServiceLocator::Has<ISettingsService>()) RegisterSettingsService();
    return *ServiceLocator::Get<ISettingsService>();
  }
};

TEST_F(SettingsServiceTest, EachTypeHasItsStoredForm) {
  auto& s = Settings();
  // The explicit type chooses the stored form. Booleans are kept as the floats 1 and 0, and in
  // turn any float other than 0, such as 0.25, reads as true.
  s.Set<int32_t>("int", -7);
  s.Set<float>("float", 0.25f);
  s.Set<bool>("yes", true);
  s.Set<bool>("no", false);
  s.Set<std::string>("text", "hello");
  s.Set("literal", "world");
  // The interval is too large for 32 bits, so it would not survive a narrower number on the way.
  Triggers triggers{{{10, 18'000'000'000, false}}};
  s.Set("TIME_TRIGGERS", triggers);

  EXPECT_EQ(s.GetIntEntry("int"), -7);
  EXPECT_EQ(s.GetFloatEntry("yes"), 1.0f);
  EXPECT_EQ(s.GetFloatEntry("no"), 0.0f);
  EXPECT_TRUE(s.Get<bool>("float"));
  EXPECT_EQ(s.GetStringEntry("text"), "hello");
  EXPECT_EQ(s.Get<std::string>("literal"), "world");
  EXPECT_EQ(s.GetStringEntry("TIME_TRIGGERS"),
            R"({"Items":[{"StartTime":10,"Interval":18000000000,"IsCompleted":false}]})");
  auto back = s.Get<Triggers>("TIME_TRIGGERS");
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->Items.size(), 1u);
  EXPECT_EQ(back->Items[0].Interval, 18'000'000'000);
  // Values sit in the protected store, not the plain one.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("int"), 0);
  EXPECT_EQ(engine::SecurePlayerPrefs::GetInt("int"), -7);
}

TEST_F(SettingsServiceTest, LocalDateTimesAreStoredAsNegativeDecimalsAndReadBackEqual) {
  // A fixed clock makes the stored time the same on each run; the fixture's TearDown returns to
  // the system clock.
  engine::WallClock::Set(std::chrono::system_clock::time_point(std::chrono::seconds(1782900000)));
  const DateTime end = DateTime::Now() + engine::TimeSpan::FromHours(3);
  Settings().Set("EndDoubleTime", end);
  const std::string stored = Settings().GetStringEntry("EndDoubleTime");
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored[0], '-');
  // The text is the whole ToBinary number, which holds the kind as well as the time. That is how
  // Local and Utc come back without a second entry.
  EXPECT_EQ(stored, std::to_string(end.ToBinary()));

  Restart();
  DateTime back = Settings().Get<DateTime>("EndDoubleTime");
  EXPECT_EQ(back, end);
  EXPECT_EQ(back.Kind(), DateTimeKind::Local);

  DateTime utc(2026, 5, 1, 8, 0, 0, DateTimeKind::Utc);
  Settings().Set("utc", utc);
  EXPECT_EQ(Settings().Get<DateTime>("utc").Kind(), DateTimeKind::Utc);
}

TEST_F(SettingsServiceTest, AbsentKeysReadAsDefaults) {
  auto& s = Settings();
  EXPECT_EQ(s.Get<int32_t>("absent"), 0);
  EXPECT_EQ(s.Get<float>("absent"), 0.0f);
  EXPECT_FALSE(s.Get<bool>("absent"));
  EXPECT_EQ(s.Get<std::string>("absent"), "");
  // Without a default a record comes back as an optional, so that absence can be told apart from
  // an empty list. With a default the record itself is returned.
  EXPECT_FALSE(s.Get<Triggers>("absent").has_value());
  EXPECT_EQ(s.Get<int32_t>("absent", 7), 7);
  EXPECT_EQ(s.Get("absent", "fallback"), "fallback");
  EXPECT_TRUE(s.Get<bool>("absent", true));
  EXPECT_EQ(s.Get<Triggers>("absent", Triggers{{{1, 2, true}}}).Items.size(), 1u);
  // A date has no natural zero to fall back on, so an absent one throws unless the caller gives a
  // default.
  EXPECT_THROW(s.Get<DateTime>("absent"), SettingsValueError);
  EXPECT_EQ(s.Get<DateTime>("absent", DateTime::MinValue()), DateTime::MinValue());

  s.Set<int32_t>("zero", 0);
  // A stored 0 is a value, not an absence, so the default of 7 is not used.
  EXPECT_EQ(s.Get<int32_t>("zero", 7), 0);
  // An entry that holds no object gives the default; one that is not the record's JSON fails.
  s.Set<std::string>("empty", "");
  EXPECT_EQ(s.Get<Triggers>("empty", Triggers{{{1, 2, true}}}).Items.size(), 1u);
  s.Set<std::string>("broken", "[1,2]");
  EXPECT_THROW(s.Get<Triggers>("broken"), SerializationError);
  s.Set<std::string>("notANumber", "soon");
  EXPECT_THROW(s.Get<DateTime>("notANumber"), SettingsValueError);
}

TEST_F(SettingsServiceTest, EverySetIsOnDiskAtOnce) {
  Settings().Set<int32_t>("GEMS", 12);
  // Read the database file through a connection of its own while the store stays open.
  sqlite3* db = nullptr;
  // A separate connection sees only committed data, so finding the row proves that Set did not
  // leave it waiting for a later save.
  ASSERT_EQ(sqlite3_open_v2(engine::PreferenceStorage::DatabaseFile().c_str(), &db,
                            SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs WHERE key = 'GEMS'", -1, &s, nullptr);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(s, 0), 1);
  sqlite3_finalize(s);
  sqlite3_close(db);
}

// The current format is 2. Without a version, or with 1, the start clears both stores and writes
// 2; with 2 the data stays. A newer 3 also keeps its data, and its number is not lowered.
TEST_F(SettingsServiceTest, AnOlderFormatIsClearedAtStartAndTheCurrentOneKept) {
  struct Case {
    int storedVersion;  // 0: none stored
    bool cleared;
  };
  for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, false}}) {
    SCOPED_TRACE(c.storedVersion);
    engine::PlayerPrefs::DeleteAll();
    if (c.storedVersion) engine::SecurePlayerPrefs::SetInt("version", c.storedVersion);
    engine::SecurePlayerPrefs::SetInt("GEMS", 40);
    engine::PlayerPrefs::SetString("LevelsInfo", "<ArrayOfLevelInfoItem />");
    engine::PlayerPrefs::Save();
    // Closes the store, so the service below has to read the version from disk.
    Restart();

    // Built directly, since the version check runs in the constructor and needs no registration.
    SettingsService settings;
    EXPECT_EQ(settings.version, 2);
    EXPECT_EQ(settings.HasKey("GEMS"), !c.cleared);
    EXPECT_EQ(settings.HasKey("LevelsInfo"), !c.cleared);
    EXPECT_EQ(settings.Get<int32_t>("version"), c.cleared ? 2 : c.storedVersion);
    Restart();
    // After another restart, to show that the clearing reached the disk. The plain front end also
    // sees the keys of protected entries, though not their values.
    EXPECT_EQ(engine::PlayerPrefs::HasKey("GEMS"), !c.cleared);
  }
}

// Whatever made the stored version unreadable, the start keeps the player's data, writes the
// current version and says why the protected values that no longer open are gone.
TEST_F(SettingsServiceTest, AnUnreadableVersionIsNotAnOldOneAndNothingIsCleared) {
  const fs::path keyFile = _dataDir / engine::PreferenceStorage::KeyFileName;
  // Only the first case damages a single entry, so the other protected values still open. The rest
  // damage the key itself, and everything sealed with it is lost while plain values stay readable.
  const struct {
    const char* damage;
    std::function<void()> apply;
    bool protectedValuesKept;
    const char* logged;
  } cases[] = {
      {"a flipped byte in the sealed version", [] { testing_store::FlipStoredBit("version"); },
       true, "version cannot be read"},
      {"a replaced key file",
       [&] { std::ofstream(keyFile, std::ios::binary) << std::string(32, '\x5a'); }, false,
       "do not open with the key"},
      {"a deleted key file", [&] { fs::remove(keyFile); }, false, "do not open with the key"},
      {"a damaged key file", [&] { std::ofstream(keyFile, std::ios::binary) << "short"; }, false,
       "is damaged"},
      {"a folder where the key file should be",
       [&] {
         fs::remove(keyFile);
         // Creating the inner folder turns the key path itself into a folder, and one that is not
         // empty, so a simple remove could not clear it away.
         fs::create_directories(keyFile / "x");
       },
       false, "is not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    // Removes whatever the previous case left, including a folder with content, so that each case
    // starts with a key of its own.
    fs::remove_all(keyFile);
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
    Restart();
    // GEMS goes to the protected store and the level scores to the plain one, so the two can be
    // seen to fare differently.
    Settings().Set<int32_t>("GEMS", 40);
    StorageManager::Levels().Items[0].Scores = 1234;
    StorageManager::Levels().Save();
    Restart();
    // Applied while the store is closed, so the next start is the first to meet the damage.
    c.apply();
    // Messages found below must therefore come from this start.
    engine::Log::Clear();

    ISettingsService& settings = Settings();
    EXPECT_EQ(StorageManager::Levels().Items[0].Scores, 1234);
    EXPECT_EQ(settings.Get<int32_t>("GEMS"), c.protectedValuesKept ? 40 : 0);
    EXPECT_EQ(settings.Get<int32_t>("version"), 2);
    EXPECT_TRUE(engine::Log::Contains(c.logged));
    EXPECT_TRUE(engine::Log::Contains("version cannot be read"));
    Restart();
    // The new version entry opens after one more restart, so it was sealed with a key that lasts.
    EXPECT_EQ(engine::SecurePlayerPrefs::GetInt("version"), 2);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("LevelsInfo"));
  }
}

TEST_F(SettingsServiceTest, ClearRemovesTheEntriesOfBothFrontEnds) {
  Settings().Set<int32_t>("GEMS", 3);
  SettingsManager::SetIsFBConnected(true);
  StorageManager::Levels();  // stores the progress list in the plain store
  ASSERT_TRUE(engine::PlayerPrefs::HasKey("LevelsInfo"));
  Settings().Clear();
  // The keys are looked up in the reopened store, so the removal must have reached the disk.
  Restart();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("GEMS"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("LevelsInfo"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("IsFBConnected"));
}

TEST_F(SettingsServiceTest, SettingsManagerUsesThePlainStore) {
  SettingsManager::Set<bool>("flag", true);
  // A boolean is kept as the integer 1 here, unlike the float the service uses.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("flag"), 1);
  EXPECT_TRUE(SettingsManager::Get<bool>("flag", false));
  SettingsManager::Set<int32_t>("count", 4);
  SettingsManager::Set<float>("ratio", 0.5f);
  SettingsManager::Set<std::string>("name", "abc");
  EXPECT_EQ(SettingsManager::Get<int32_t>("count", 0), 4);
  EXPECT_EQ(SettingsManager::Get<float>("ratio", 0.0f), 0.5f);
  EXPECT_EQ(SettingsManager::Get<std::string>("name", ""), "abc");
  EXPECT_EQ(SettingsManager::Get<int32_t>("absent", 9), 9);
  // No stored form for doubles: nothing is written, and a present key reads as 0.
  SettingsManager::Set<double>("double", 2.5);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("double"));
  // The key is present, so the default of 5.0 is not used either.
  EXPECT_EQ(SettingsManager::Get<double>("count", 5.0), 0.0);

  EXPECT_FALSE(SettingsManager::IsFBConnected());
  SettingsManager::SetIsFBConnected(true);
  Restart();
  EXPECT_TRUE(SettingsManager::IsFBConnected());
  EXPECT_EQ(engine::SecurePlayerPrefs::GetInt("IsFBConnected"), 0);  // not sealed

  // The target type comes first and the source second. The extra parentheses keep the comma
  // between them from splitting the macro's argument.
  EXPECT_TRUE((SettingsManager::ConvertValue<bool, int32_t>(5)));
  EXPECT_EQ((SettingsManager::ConvertValue<int32_t, bool>(true)), 1);
  EXPECT_EQ((SettingsManager::ConvertValue<float, int32_t>(3)), 3.0f);
}

TEST_F(SettingsServiceTest, AudioVolumesGoStraightToTheSettings) {
  // Registers the service before the audio settings, which read and write through it, are used.
  Settings();
  AudioSettings& audio = StorageManager::Audio();
  // Nothing is stored yet, so both volumes show their default of one half.
  EXPECT_EQ(audio.SoundVolume(), 0.5f);
  EXPECT_EQ(audio.MusicVolume(), 0.5f);
  audio.SetSoundVolume(0.2f);
  audio.SetMusicVolume(0.0f);
  EXPECT_EQ(Settings().GetFloatEntry("SoundVolume"), 0.2f);
  // A volume of 0 is a stored choice and must not fall back to 0.5.
  EXPECT_EQ(audio.MusicVolume(), 0.0f);
}

TEST_F(SettingsServiceTest, StorageManagerClearAllEmptiesThePlainStore) {
  Settings();
  // With nothing stored the list is filled with 100 levels, and this first access also writes it
  // to the plain store.
  EXPECT_EQ(StorageManager::Levels().Items.size(), 100u);
  StorageManager::ClearAll();
  Restart();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("LevelsInfo"));
  // Asked of the plain front end on purpose: calling Settings() after the Restart would run the
  // version check and write the entry again.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("version"));
}

}  // namespace
}  // namespace mechanova
