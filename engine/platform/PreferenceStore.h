// The device's preference stores: one flat table from string keys to a 32-bit integer, a
// 32-bit float or a string, kept in one SQLite database in the data folder.
//
// PlayerPrefs is the plain store; SecurePlayerPrefs keeps its values sealed (libsodium,
// authenticated encryption under a random key made once per installation and kept beside the
// database) in the same table under the same keys, so HasKey and DeleteAll of either store see
// both. A sealed value altered outside the game reads as absent, never as garbage.
//
// Sets change the table in memory; Save writes every change since the last save in one
// transaction, so a crash or power loss leaves either the old or the new values. A get of a
// missing key, or of a key holding another kind of value, yields 0, 0.0 or "".
// A damaged database is moved aside (kept), logged, and replaced by an empty one; one that
// cannot be written (a full disk, a read-only folder) keeps changes in memory, and later saves
// try the disk again. A key file that is lost or damaged is replaced (kept aside), and the
// protected values that no longer open are logged at start; a key file that cannot be read is
// never replaced, and nothing sealed is saved until it can be.
//
// Main thread only. Tests point the stores elsewhere with Paths::SetDataPath, then Close().
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // True when every change since the last save is on disk. False, with a log line, when it is
  // not: what the disk refused (full, read-only, no database) stays pending for the next
  // save, while a value larger than PreferenceStorage::MaxValueBytes is dropped and reads as
  // its stored value again.
  static bool Save();
};

class SecurePlayerPrefs {
 public:
  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  // A plain entry, or a sealed one that fails to open, reads as absent.
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  // The value, or nullopt when the key is absent or holds nothing that opens as an integer
  // (HasKey tells the two apart).
  static std::optional<int32_t> TryGetInt(std::string_view key);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static bool Save();
};

// Lifetime of the database behind both stores. It opens on first use at DatabaseFile() under
// Paths::DataPath().
class PreferenceStorage {
 public:
  static constexpr const char* DatabaseFileName = "preferences.sqlite3";
  static constexpr const char* KeyFileName = "preferences.key";
  // The most a key and its value may hold together: a preference is a small value, and the
  // whole table is read into memory at start.
  static constexpr size_t MaxValueBytes = size_t{16} << 20;

  // Saves pending changes and closes; the next use opens the database again, at the data
  // path in force then. Unsaved changes are saved here too, so a clean exit loses nothing.
  static void Close();
  static std::filesystem::path DatabaseFile();
  // Whether the database is open on disk (false while it runs in memory after a failure).
  static bool IsPersistent();
};

}  // namespace engine
