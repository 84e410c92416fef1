/*
 * Puts the plain and the protected preference store through ordinary use and through damage,
 * against a real SQLite file in a temporary folder. Both are faces of one process-wide
 * PreferenceStorage: they share the keys, the database and the save, and differ in whether a value
 * is stored readable or sealed. Setters show up in reads at once but reach the disk with Save, so
 * the tests set, save, close and read again to see what was really stored. Closing also has to
 * come before a test touches the files, because the next access opens them afresh.
 */
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/TamperedStore.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::PreferenceStorage;
using engine::SecurePlayerPrefs;

namespace {

// Gives each test an empty data folder of its own and a cleared log, since the storage and the log
// are shared by the whole process.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be a writable array: mkdtemp overwrites the six X characters in place and returns the
    // same buffer.
    char pattern[] = "/tmp/mechanova-prefs-XXXXXX";
    _dir = mkdtemp(pattern);
    // Closed before the path changes, so that the next access opens a database in the new folder
    // and doesn't go on with one left open elsewhere.
    PreferenceStorage::Close();
    engine::Paths::SetDataPath(_dir);
    engine::Log::SetEcho(false);
    // Without this, Log::Contains could find a message from an earlier test.
    engine::Log::Clear();
  }
  void TearDown() override {
    // The database has to be closed before its folder is deleted.
    PreferenceStorage::Close();
    engine::Log::SetEcho(true);
    fs::remove_all(_dir);
  }

  // Only closes; the next read or write opens the database again, so what it returns comes from
  // disk.
  static void Reopen() { PreferenceStorage::Close(); }

  // Runs one statement on the database file behind the stores' back.
  void Sql(const std::string& statement) {
    // The stores must let go of the file first, and must load it again afterwards to see the
    // change.
    PreferenceStorage::Close();
    sqlite3* db = nullptr;
    // A failed ASSERT leaves this helper only, and the calling test goes on with the failure
    // recorded.
    ASSERT_EQ(sqlite3_open(PreferenceStorage::DatabaseFile().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    // SQLite allocates the error text itself, so it has to be released with sqlite3_free, which
    // accepts null as well.
    sqlite3_free(error);
    sqlite3_close(db);
  }

  fs::path _dir;
};

TEST_F(PreferenceStoreTest, MissingKeysAndOtherKindsReadAsDefaults) {
  EXPECT_EQ(PlayerPrefs::GetInt("nothing"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("nothing"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetString("nothing"), "");
  EXPECT_EQ(PlayerPrefs::GetInt("nothing", 7), 7);
  EXPECT_EQ(SecurePlayerPrefs::GetString("nothing", "x"), "x");
  EXPECT_FALSE(PlayerPrefs::HasKey("nothing"));

  PlayerPrefs::SetString("text", "hello");
  // The key exists but holds text, and the caller's default comes back. Nothing is converted, and
  // a value of the wrong kind looks just like a missing one.
  EXPECT_EQ(PlayerPrefs::GetInt("text", 3), 3);
  EXPECT_EQ(PlayerPrefs::GetFloat("text"), 0.0f);
  SecurePlayerPrefs::SetInt("sealed", 5);
  EXPECT_EQ(SecurePlayerPrefs::GetFloat("sealed"), 0.0f);
  // The plain store cannot read a sealed value, and the protected one ignores plain entries.
  EXPECT_EQ(PlayerPrefs::GetInt("sealed"), 0);
  PlayerPrefs::SetInt("plain", 9);
  EXPECT_EQ(SecurePlayerPrefs::GetInt("plain"), 0);
}

TEST_F(PreferenceStoreTest, SavedValuesOfBothLayersSurviveReopening) {
  PlayerPrefs::SetInt("int", -42);
  PlayerPrefs::SetFloat("float", 0.25f);
  // The explicit length of 20 takes in the zero at index 13 and the literal's own terminator at
  // index 19. Without a length the string would end after 13 bytes.
  PlayerPrefs::SetString("text", std::string("utf-8 \xC3\xA9 and \0 zero", 20));
  SecurePlayerPrefs::SetInt("sInt", 2147483647);
  SecurePlayerPrefs::SetFloat("sFloat", -1.5e-7f);
  SecurePlayerPrefs::SetString("sText", "{\"Triggers\":[]}");
  // One call on the plain store saves the protected values too.
  ASSERT_TRUE(PlayerPrefs::Save());
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("int"), -42);
  EXPECT_EQ(PlayerPrefs::GetFloat("float"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("text"), std::string("utf-8 \xC3\xA9 and \0 zero", 20));
  EXPECT_EQ(SecurePlayerPrefs::GetInt("sInt"), 2147483647);
  EXPECT_EQ(SecurePlayerPrefs::GetFloat("sFloat"), -1.5e-7f);
  EXPECT_EQ(SecurePlayerPrefs::GetString("sText"), "{\"Triggers\":[]}");
  EXPECT_TRUE(PreferenceStorage::IsPersistent());
}

TEST_F(PreferenceStoreTest, ProtectedValuesAreNotStoredInTheClear) {
  SecurePlayerPrefs::SetString("secret", "gems=12345");
  PlayerPrefs::Save();
  Reopen();
  std::ifstream in(PreferenceStorage::DatabaseFile(), std::ios::binary);
  std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // SQLite may still hold recent pages in the write-ahead log, so it is searched as well. If that
  // file doesn't exist, the stream yields nothing and the append adds nothing.
  std::ifstream wal(PreferenceStorage::DatabaseFile().string() + "-wal", std::ios::binary);
  file.append((std::istreambuf_iterator<char>(wal)), std::istreambuf_iterator<char>());
  EXPECT_EQ(file.find("gems=12345"), std::string::npos);
}

TEST_F(PreferenceStoreTest, DeleteAllAndHasKeySeeBothLayers) {
  PlayerPrefs::SetString("LevelsInfo", "<xml/>");
  SecurePlayerPrefs::SetInt("GEMS", 10);
  // Keys live in one namespace: either layer sees that a key exists, even when it can't read the
  // value.
  EXPECT_TRUE(SecurePlayerPrefs::HasKey("LevelsInfo"));
  EXPECT_TRUE(PlayerPrefs::HasKey("GEMS"));
  SecurePlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("LevelsInfo"));
  // Set after DeleteAll but saved together with it. The save has to keep that order, or the
  // deletion would take this value along.
  SecurePlayerPrefs::SetInt("after", 1);
  SecurePlayerPrefs::Save();
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("LevelsInfo"));
  EXPECT_FALSE(PlayerPrefs::HasKey("GEMS"));
  EXPECT_EQ(SecurePlayerPrefs::GetInt("after"), 1);

  // The plain store can delete a key that holds a sealed value.
  PlayerPrefs::DeleteKey("after");
  PlayerPrefs::Save();
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("after"));
}

TEST_F(PreferenceStoreTest, AlteredProtectedValuesReadAsAbsent) {
  SecurePlayerPrefs::SetInt("GEMS", 10);
  SecurePlayerPrefs::SetInt("HINTS", 3);
  SecurePlayerPrefs::SetString("NAME", "player");
  // The tampering below works on the database file, so the values have to be stored first.
  SecurePlayerPrefs::Save();
  // Flip one byte of the sealed gems, copy the sealed hints over the name.
  testing_store::FlipStoredBit("GEMS");
  // The copied bytes are a properly sealed value, only under the wrong key. Reading NAME must fail
  // even as an integer, the kind that HINTS holds, which shows that a sealed value is tied to its
  // key.
  Sql("UPDATE prefs SET value = (SELECT value FROM prefs WHERE key = 'HINTS') WHERE key = 'NAME'");
  EXPECT_EQ(SecurePlayerPrefs::GetInt("GEMS"), 0);
  EXPECT_EQ(SecurePlayerPrefs::GetInt("GEMS", -1), -1);
  EXPECT_EQ(SecurePlayerPrefs::GetString("NAME"), "");
  EXPECT_EQ(SecurePlayerPrefs::GetInt("NAME"), 0);
  EXPECT_EQ(SecurePlayerPrefs::GetInt("HINTS"), 3);
}

TEST_F(PreferenceStoreTest, AValueEditedIntoAPlainNumberReadsAsAbsentToTheProtectedStore) {
  SecurePlayerPrefs::SetInt("GEMS", 10);
  SecurePlayerPrefs::Save();
  // Turns the row into a readable number. The protected store must treat it as absent and not fall
  // back to the plain value, though the key itself still exists.
  Sql("UPDATE prefs SET kind = 0, value = 99999 WHERE key = 'GEMS'");
  EXPECT_EQ(SecurePlayerPrefs::GetInt("GEMS"), 0);
  EXPECT_TRUE(SecurePlayerPrefs::HasKey("GEMS"));
}

TEST_F(PreferenceStoreTest, ALostKeyFileMakesProtectedValuesAbsentButKeepsPlainOnes) {
  SecurePlayerPrefs::SetInt("GEMS", 10);
  PlayerPrefs::SetInt("plain", 4);
  PlayerPrefs::Save();
  // Closes the storage before the key file goes, so that the next access has to look for the file.
  Reopen();
  fs::remove(_dir / PreferenceStorage::KeyFileName);
  EXPECT_EQ(SecurePlayerPrefs::GetInt("GEMS"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("plain"), 4);
  // A new key is made, and new protected values work under it.
  SecurePlayerPrefs::SetInt("GEMS", 11);
  SecurePlayerPrefs::Save();
  Reopen();
  EXPECT_EQ(SecurePlayerPrefs::GetInt("GEMS"), 11);
}

TEST_F(PreferenceStoreTest, ADatabaseThatCannotBeOpenedIsMovedAsideAndReplaced) {
  {
    // The inner block closes the stream, so the text is on disk before the store first opens the
    // file.
    std::ofstream out(PreferenceStorage::DatabaseFile(), std::ios::binary);
    out << "this is not a database, but somebody's data all the same";
  }
  // This first read triggers the opening, which moves the bad file aside and starts an empty
  // database, so the default is returned.
  EXPECT_EQ(PlayerPrefs::GetInt("anything", 5), 5);
  PlayerPrefs::SetInt("fresh", 1);
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_TRUE(PreferenceStorage::IsPersistent());
  EXPECT_TRUE(engine::Log::Contains("cannot be opened"));

  int keptCopies = 0;
  for (const auto& entry : fs::directory_iterator(_dir)) {
    // Only the beginning of the name is compared, because what follows it isn't known to the test.
    if (entry.path().filename().string().rfind("preferences.sqlite3.broken-", 0) == 0) {
      std::ifstream in(entry.path());
      std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_EQ(kept, "this is not a database, but somebody's data all the same");
      ++keptCopies;
    }
  }
  // Exactly one copy: the saves after the first opening must not move anything aside again.
  EXPECT_EQ(keptCopies, 1);
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
}

TEST_F(PreferenceStoreTest, AValueTooLargeToStoreFailsItsSaveButNotTheNextOnes) {
  PlayerPrefs::SetString("huge", "old");
  ASSERT_TRUE(PlayerPrefs::Save());
  // One byte over the limit, the smallest size that has to be refused.
  PlayerPrefs::SetString("huge", std::string(PreferenceStorage::MaxValueBytes + 1, 'x'));
  SecurePlayerPrefs::SetInt("GEMS", 3);
  // False means that something wasn't stored, not that nothing was: GEMS from the same save is
  // found after reopening.
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_TRUE(engine::Log::Contains("\"huge\" not saved"));
  // The value goes back to what is stored, and the rest of that save went through.
  EXPECT_EQ(PlayerPrefs::GetString("huge"), "old");
  PlayerPrefs::SetInt("later", 1);
  // Succeeds because the refused value was dropped; had it stayed pending, each later save would
  // fail over it again.
  EXPECT_TRUE(PlayerPrefs::Save());
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetString("huge"), "old");
  EXPECT_EQ(SecurePlayerPrefs::GetInt("GEMS"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("later"), 1);
}

// A file size limit acts out a full disk for this process, root or not.
class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes) {
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write just fails with an error that the store can handle.
    _oldHandler = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &_old);
    rlimit limit = _old;
    // Only the soft limit is lowered. The hard limit stays, so a process without privileges can
    // raise the soft one again in Free().
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() { Free(); }
  void Free() {
    // Lets a test call Free() early; the destructor then does nothing.
    if (_freed) return;
    setrlimit(RLIMIT_FSIZE, &_old);
    signal(SIGXFSZ, _oldHandler);
    _freed = true;
  }

 private:
  rlimit _old{};
  sighandler_t _oldHandler = nullptr;
  bool _freed = false;
};

TEST_F(PreferenceStoreTest, AFullDiskFailsTheSaveAndALaterSaveStoresEverything) {
  PlayerPrefs::SetString("kept", "before");
  ASSERT_TRUE(PlayerPrefs::Save());
  {
    // The text below is 1 MiB, 256 times this limit, so the save can't fit.
    FullDisk full(4096);
    PlayerPrefs::SetString("big", std::string(1 << 20, 'b'));
    SecurePlayerPrefs::SetInt("GEMS", 12);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(engine::Log::Contains("Preferences not saved"));
    // A second try has to fail too: after a failed save the changes are still pending, and the
    // store mustn't report success as if nothing were left to do.
    EXPECT_FALSE(PlayerPrefs::Save());
  }
  // The limit ended with the block above. Nothing is set again, so what gets stored now is what
  // the failed saves kept in memory.
  EXPECT_TRUE(PlayerPrefs::Save());
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetString("kept"), "before");
  EXPECT_EQ(PlayerPrefs::GetString("big").size(), size_t{1} << 20);
  EXPECT_EQ(SecurePlayerPrefs::GetInt("GEMS"), 12);
}

TEST_F(PreferenceStoreTest, AStoreThatCannotBeCreatedKeepsItsChangesUntilItCan) {
  // With a limit of zero no file can receive a single byte, so not even an empty database can be
  // set up.
  FullDisk full(0);
  PlayerPrefs::SetInt("plain", 4);
  SecurePlayerPrefs::SetInt("GEMS", 7);
  EXPECT_FALSE(PreferenceStorage::IsPersistent());
  EXPECT_FALSE(PlayerPrefs::Save());
  // Values work from memory while there is no database, the protected ones included.
  EXPECT_EQ(SecurePlayerPrefs::GetInt("GEMS"), 7);
  // Lifted in mid-test, so the next save can create the store and write what has gathered so far.
  full.Free();
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_TRUE(PreferenceStorage::IsPersistent());
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("plain"), 4);
  EXPECT_EQ(SecurePlayerPrefs::GetInt("GEMS"), 7);
}

TEST_F(PreferenceStoreTest, AFolderWhereTheKeyFileShouldBeIsMovedAsideAndTheStoreStarts) {
  SecurePlayerPrefs::SetInt("GEMS", 10);
  PlayerPrefs::SetString("LevelsInfo", "<progress/>");
  ASSERT_TRUE(PlayerPrefs::Save());
  Reopen();
  const fs::path key = _dir / PreferenceStorage::KeyFileName;
  fs::remove(key);
  // The inner folder keeps the directory from being empty, so a plain remove would fail on it and
  // the store has to move it aside.
  fs::create_directories(key / "inside");

  EXPECT_EQ(SecurePlayerPrefs::GetInt("GEMS", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("LevelsInfo"), "<progress/>");
  EXPECT_TRUE(engine::Log::Contains("is not a file"));
  // The count is 1 because GEMS is the only sealed value; LevelsInfo is plain and needs no key.
  EXPECT_TRUE(engine::Log::Contains("1 protected preference value(s) do not open"));
  SecurePlayerPrefs::SetInt("GEMS", 11);
  EXPECT_TRUE(SecurePlayerPrefs::Save());
  Reopen();
  EXPECT_EQ(SecurePlayerPrefs::GetInt("GEMS"), 11);
  EXPECT_TRUE(fs::is_regular_file(key));
}

TEST_F(PreferenceStoreTest, AKeyFileThatCannotBeReadIsNeverReplaced) {
  // Permission bits don't stop root from reading, so the situation can't be set up for that user.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  SecurePlayerPrefs::SetInt("GEMS", 10);
  ASSERT_TRUE(PlayerPrefs::Save());
  Reopen();
  const fs::path key = _dir / PreferenceStorage::KeyFileName;
  fs::permissions(key, fs::perms::none);
  EXPECT_EQ(SecurePlayerPrefs::GetInt("GEMS", -1), -1);
  EXPECT_TRUE(engine::Log::Contains("cannot be read"));
  // This session's protected values are not saved over the stored ones.
  SecurePlayerPrefs::SetInt("GEMS", 99);
  EXPECT_EQ(SecurePlayerPrefs::GetInt("GEMS"), 99);
  // Refused because the real key may become readable again, and values sealed under another key
  // would then have replaced good ones.
  EXPECT_FALSE(SecurePlayerPrefs::Save());
  Reopen();
  // With the permissions restored the old key opens the old value, 10, which shows that neither
  // the key file nor the row was overwritten.
  fs::permissions(key, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(SecurePlayerPrefs::GetInt("GEMS"), 10);
}

// A child process writes generations of values in a loop, each generation saved in one go,
// and is killed at random moments. After each kill the store must open and every key must
// hold the value of one and the same generation: the last one saved, or the one before.
TEST_F(PreferenceStoreTest, SurvivesAProcessKilledWhileWriting) {
  constexpr int kKeys = 8;
  // The seed repeats the pauses, but where in a save the kill lands still depends on how the
  // processes are scheduled.
  std::mt19937 rng(20260301);
  std::uniform_int_distribution<int> pause(200, 20000);  // microseconds
  int lastSeen = 0;
  for (int round = 0; round < 15; ++round) {
    // An open SQLite connection must not be carried across a fork, so parent and child each open
    // their own.
    PreferenceStorage::Close();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      alarm(20);  // never outlive a parent that went away
      // Goes on from the stored generation, so the number keeps growing over the rounds.
      int generation = PlayerPrefs::GetInt("generation");
      // Ends only with the kill or the alarm, so the child never runs into the parent's checks
      // below.
      for (;;) {
        ++generation;
        // Each generation is 17 values: 8 plain, 8 sealed and the generation number. If a save
        // weren't atomic, a kill could leave a mixture of two generations.
        for (int k = 0; k < kKeys; ++k) {
          PlayerPrefs::SetString("plain" + std::to_string(k), std::to_string(generation));
          SecurePlayerPrefs::SetInt("sealed" + std::to_string(k), generation);
        }
        PlayerPrefs::SetInt("generation", generation);
        PlayerPrefs::Save();
      }
    }
    usleep(static_cast<useconds_t>(pause(rng)));
    // SIGKILL can't be caught, so the child gets no chance to finish a save or close the database.
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so that it no longer holds the database when the
    // parent opens it.
    waitpid(child, &status, 0);

    const int generation = PlayerPrefs::GetInt("generation");
    // Saves that an earlier round has seen must not be undone by a later kill.
    EXPECT_GE(generation, lastSeen);
    for (int k = 0; k < kKeys; ++k) {
      const std::string plain = "plain" + std::to_string(k);
      const std::string sealed = "sealed" + std::to_string(k);
      // The child was killed before its first save was complete, so none of the plain keys may
      // exist either.
      if (generation == 0) {
        EXPECT_FALSE(PlayerPrefs::HasKey(plain));
        continue;
      }
      EXPECT_EQ(PlayerPrefs::GetString(plain), std::to_string(generation)) << "round " << round;
      // The default of -1 can't be mistaken for a generation, so a sealed value that is lost or
      // won't open shows up as a mismatch.
      EXPECT_EQ(SecurePlayerPrefs::GetInt(sealed, -1), generation) << "round " << round;
    }
    lastSeen = generation;
  }
  // If each child died before its first save, the loop would pass without having tested anything.
  EXPECT_GT(lastSeen, 0) << "the writer never saved anything";
}

}  // namespace
