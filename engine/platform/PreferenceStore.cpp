#include "engine/platform/PreferenceStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <array>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <unordered_map>
#include <variant>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/TextResources.h"
#include "engine/scene/ResetRegistry.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Stored kinds; a sealed entry's plaintext starts with the kind of the value inside.
enum class Kind : int { Int = 0, Float = 1, String = 2, Sealed = 3 };

struct Entry {
  Kind kind = Kind::Int;
  int64_t integer = 0;
  double real = 0;
  std::string bytes;  // string value, or nonce + ciphertext of a sealed one
};

struct KeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using Table = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
// nullopt: deleted since the last save.
using Pending = std::unordered_map<std::string, std::optional<Entry>, KeyHash, std::equal_to<>>;

constexpr size_t kSealKeySize = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;

std::string Stamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
  return buffer;
}

// Moves a damaged file out of the way under a name that does not exist yet.
void MoveAside(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return;
  fs::path target = file.string() + ".broken-" + Stamp();
  for (int i = 1; fs::exists(target, ec); ++i) {
    target = file.string() + ".broken-" + Stamp() + "-" + std::to_string(i);
  }
  fs::rename(file, target, ec);
  if (ec) {
    Log::Error("Cannot move " + file.string() + " aside: " + ec.message());
  } else {
    Log::Warning("Moved " + file.string() + " aside to " + target.string());
  }
}

// What the store can do with the key that seals protected values.
enum class KeyState {
  Stored,      // read from, or written to, the key file
  Unwritten,   // made this session but not on disk yet: written before anything sealed is
  Unreadable,  // a key file is there but cannot be read: never replaced, nothing sealed saved
};

bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

class Database {
 public:
  explicit Database(fs::path folder) : _folder(std::move(folder)) {
    if (sodium_init() < 0) Log::Error("libsodium failed to start");
    LoadOrCreateKey();
    int rc = Open(DatabasePath());
    if (rc != SQLITE_OK && IsDamage(rc)) {
      Log::Error("Preferences database " + DatabasePath().string() + " cannot be opened (" +
                 sqlite3_errstr(rc) + "); it is moved aside and an empty one started");
      Close();
      MoveAside(DatabasePath());
      MoveAside(DatabasePath().string() + "-wal");
      MoveAside(DatabasePath().string() + "-shm");
      rc = Open(DatabasePath());
    }
    if (rc != SQLITE_OK) {
      // A full disk or a folder that refuses writing is no reason to set the data aside: show
      // what can be read, keep changes in memory, and store them once the folder takes them.
      Log::Error("Preferences cannot be stored in " + _folder.string() + " (" + sqlite3_errstr(rc) +
                 "); changes are kept in memory until they can be");
      Close();
      LoadReadOnly();
    }
    ReportUnopenedValues();
  }

  ~Database() {
    Save();
    Close();
  }

  fs::path DatabasePath() const { return _folder / PreferenceStorage::DatabaseFileName; }
  bool Persistent() const { return _db != nullptr; }

  const Entry* Find(std::string_view key) const {
    auto it = _table.find(key);
    return it == _table.end() ? nullptr : &it->second;
  }

  void Put(std::string_view key, Entry entry) {
    auto it = _table.find(key);
    if (it == _table.end()) {
      _table.emplace(std::string(key), entry);
    } else {
      it->second = entry;
    }
    auto p = _pending.find(key);
    if (p == _pending.end()) {
      _pending.emplace(std::string(key), std::move(entry));
    } else {
      p->second = std::move(entry);
    }
  }

  void Remove(std::string_view key) {
    auto it = _table.find(key);
    if (it == _table.end()) return;
    _table.erase(it);
    auto p = _pending.find(key);
    if (p == _pending.end()) {
      _pending.emplace(std::string(key), std::nullopt);
    } else {
      p->second = std::nullopt;
    }
  }

  void RemoveAll() {
    _table.clear();
    _pending.clear();
    _clearAll = true;
  }

  // True only when every change since the last save is on disk. What cannot be stored now
  // (no database, a full disk) stays pending for the next save; a value that can never be
  // stored is dropped with a log line, so it does not fail every save after it.
  bool Save() {
    if (!_db && !Reopen()) return false;
    if (_keyState == KeyState::Unwritten && HasPendingSealed()) {
      if (!WriteKey()) {
        Log::Error("Preferences not saved: the key file " + KeyFile().string() +
                   " cannot be written, and protected values would not open without it");
        return false;
      }
      _keyState = KeyState::Stored;
    }
    bool complete = DropUnstorable();
    if (_pending.empty() && !_clearAll) return complete;
    std::string failure;
    bool ok = Exec("BEGIN IMMEDIATE", failure);
    if (ok && _clearAll) ok = Exec("DELETE FROM prefs", failure);
    for (auto it = _pending.begin(); ok && it != _pending.end(); ++it) {
      ok = it->second ? Upsert(it->first, *it->second, failure) : Delete(it->first, failure);
    }
    if (ok) ok = Exec("COMMIT", failure);
    if (!ok) {
      Log::Error("Preferences not saved: " + failure);
      sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
      return false;
    }
    _pending.clear();
    _clearAll = false;
    return complete;
  }

  std::string Seal(std::string_view key, Kind kind, std::string_view payload) const {
    std::string plain;
    plain.push_back(static_cast<char>(kind));
    plain.append(payload);
    std::string sealed(kNonceSize + plain.size() + kTagSize, '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    randombytes_buf(nonce, kNonceSize);
    unsigned long long length = 0;
    // The key name is bound in, so a sealed value copied under another key does not open.
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        nonce + kNonceSize, &length, reinterpret_cast<const unsigned char*>(plain.data()),
        plain.size(), reinterpret_cast<const unsigned char*>(key.data()), key.size(), nullptr,
        nonce, _sealKey.data());
    sealed.resize(kNonceSize + length);
    sodium_memzero(plain.data(), plain.size());
    return sealed;
  }

  // The kind and payload inside a sealed entry, or nullopt when it does not open.
  std::optional<std::pair<Kind, std::string>> Unseal(std::string_view key,
                                                     const std::string& sealed) const {
    if (sealed.size() < kNonceSize + kTagSize + 1) return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.data());
    std::string plain(sealed.size() - kNonceSize - kTagSize, '\0');
    unsigned long long length = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            reinterpret_cast<unsigned char*>(plain.data()), &length, nullptr, nonce + kNonceSize,
            sealed.size() - kNonceSize, reinterpret_cast<const unsigned char*>(key.data()),
            key.size(), nonce, _sealKey.data()) != 0) {
      return std::nullopt;
    }
    plain.resize(length);
    auto kind = static_cast<Kind>(static_cast<unsigned char>(plain[0]));
    return std::make_pair(kind, plain.substr(1));
  }

 private:
  bool Exec(const char* sql, std::string& failure) {
    const int rc = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    failure = std::string(sql) + ": " + sqlite3_errmsg(_db);
    return false;
  }

  sqlite3_stmt* Prepared(sqlite3_stmt*& statement, const char* sql, std::string& failure) {
    if (!statement && sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement,
                                         nullptr) != SQLITE_OK) {
      failure = std::string("cannot prepare a statement: ") + sqlite3_errmsg(_db);
      sqlite3_finalize(statement);
      statement = nullptr;
      return nullptr;
    }
    // reset reports the outcome of the statement's last run, which was handled then.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return statement;
  }

  static size_t StoredSize(const std::string& key, const Entry& entry) {
    return key.size() + entry.bytes.size();
  }

  // Pending values larger than the store takes go back to what the disk holds.
  bool DropUnstorable() {
    bool complete = true;
    for (auto it = _pending.begin(); it != _pending.end();) {
      const bool tooLarge =
          it->second && StoredSize(it->first, *it->second) > PreferenceStorage::MaxValueBytes;
      // With an unreadable key file, what is sealed now would not open once the file can be
      // read again; it lives for this session only.
      const bool unsealable =
          it->second && it->second->kind == Kind::Sealed && _keyState == KeyState::Unreadable;
      if (!tooLarge && !unsealable) {
        ++it;
        continue;
      }
      if (tooLarge) {
        Log::Error("Preference \"" + it->first + "\" not saved: its value of " +
                   std::to_string(it->second->bytes.size()) + " bytes is more than the " +
                   std::to_string(PreferenceStorage::MaxValueBytes) + " a value may hold");
        RestoreStored(it->first);
      }
      complete = false;
      it = _pending.erase(it);
    }
    return complete;
  }

  // Puts the stored value of `key` (or its absence) back into the table.
  void RestoreStored(const std::string& key) {
    _table.erase(key);
    if (_clearAll || !_db) return;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT key, kind, value FROM prefs WHERE key = ?", -1, &s,
                           nullptr) == SQLITE_OK &&
        sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8) ==
            SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW) {
      Entry entry;
      if (DecodeRow(s, entry)) _table.emplace(key, std::move(entry));
    }
    sqlite3_finalize(s);
  }

  bool Upsert(const std::string& key, const Entry& entry, std::string& failure) {
    auto* s = Prepared(_upsert, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, ?, ?)",
                       failure);
    if (!s) return false;
    int rc = sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, static_cast<int>(entry.kind));
    if (rc == SQLITE_OK) {
      switch (entry.kind) {
        case Kind::Int:
          rc = sqlite3_bind_int64(s, 3, entry.integer);
          break;
        case Kind::Float:
          rc = sqlite3_bind_double(s, 3, entry.real);
          break;
        case Kind::String:
          rc = sqlite3_bind_text64(s, 3, entry.bytes.data(), entry.bytes.size(), SQLITE_STATIC,
                                   SQLITE_UTF8);
          break;
        case Kind::Sealed:
          rc = sqlite3_bind_blob64(s, 3, entry.bytes.data(), entry.bytes.size(), SQLITE_STATIC);
          break;
      }
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) return true;
    failure = "\"" + key + "\": " + sqlite3_errstr(rc) + " (" + sqlite3_errmsg(_db) + ")";
    return false;
  }

  bool Delete(const std::string& key, std::string& failure) {
    auto* s = Prepared(_delete, "DELETE FROM prefs WHERE key = ?", failure);
    if (!s) return false;
    int rc = sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) return true;
    failure = "\"" + key + "\": " + sqlite3_errstr(rc) + " (" + sqlite3_errmsg(_db) + ")";
    return false;
  }

  // SQLITE_OK, or the result code that stopped it (quick_check failing counts as corrupt).
  int Open(const fs::path& path) {
    _table.clear();
    int rc =
        sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_busy_timeout(_db, 2000);
    // WAL keeps every commit atomic across a crash; NORMAL sync may lose the very last commit
    // on power loss, which leaves the old value, as allowed.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
                            "kind INTEGER NOT NULL, value) WITHOUT ROWID"}) {
      rc = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) return rc;
    }
    if (!QuickCheck()) return SQLITE_CORRUPT;
    return LoadTable();
  }

  // After a failed open: the stored values, where the file can at least be read.
  void LoadReadOnly() {
    _table.clear();
    if (sqlite3_open_v2(DatabasePath().c_str(), &_db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      LoadTable();
    }
    Close();
  }

  // Tries the disk again after a failed open; the changes made meanwhile stay pending over
  // what the disk holds.
  bool Reopen() {
    Table session = std::move(_table);
    _table.clear();
    if (Open(DatabasePath()) != SQLITE_OK) {
      Close();
      _table = std::move(session);
      return false;
    }
    if (_clearAll) _table.clear();
    for (const auto& [key, change] : _pending) {
      if (change) {
        _table[key] = *change;
      } else {
        _table.erase(key);
      }
    }
    Log::Info("Preferences are stored in " + _folder.string() + " again");
    return true;
  }

  bool QuickCheck() {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &s, nullptr) != SQLITE_OK) return false;
    bool ok = false;
    if (sqlite3_step(s) == SQLITE_ROW) {
      const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      ok = result && std::strcmp(result, "ok") == 0;
    }
    sqlite3_finalize(s);
    return ok;
  }

  static bool DecodeRow(sqlite3_stmt* s, Entry& entry) {
    entry.kind = static_cast<Kind>(sqlite3_column_int(s, 1));
    switch (entry.kind) {
      case Kind::Int:
        entry.integer = sqlite3_column_int64(s, 2);
        return true;
      case Kind::Float:
        entry.real = sqlite3_column_double(s, 2);
        return true;
      case Kind::String:
      case Kind::Sealed: {
        const void* data =
            entry.kind == Kind::String ? sqlite3_column_text(s, 2) : sqlite3_column_blob(s, 2);
        int size = sqlite3_column_bytes(s, 2);
        if (data) entry.bytes.assign(static_cast<const char*>(data), static_cast<size_t>(size));
        return true;
      }
    }
    return false;  // a row this build does not know; leave it alone
  }

  int LoadTable() {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(_db, "SELECT key, kind, value FROM prefs", -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      Entry entry;
      if (key && DecodeRow(s, entry)) _table.emplace(key, std::move(entry));
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  void Close() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    _upsert = _delete = nullptr;
    if (_db) sqlite3_close(_db);
    _db = nullptr;
  }

  fs::path KeyFile() const { return _folder / PreferenceStorage::KeyFileName; }

  bool HasPendingSealed() const {
    for (const auto& [key, change] : _pending) {
      if (change && change->kind == Kind::Sealed) return true;
    }
    return false;
  }

  // Reads the key; makes one where there is none; moves a damaged one (or a folder standing
  // in its place) aside and makes a new one. A key file that exists but cannot be read is
  // never replaced: this session seals under a key of its own and saves nothing sealed, so
  // the stored values open again once the file can be read.
  void LoadOrCreateKey() {
    const fs::path file = KeyFile();
    std::error_code ec;
    const auto status = fs::status(file, ec);
    if (fs::exists(status)) {
      std::string bytes;
      std::string failure;
      if (!fs::is_regular_file(status)) {
        Log::Error("Preferences key file " + file.string() +
                   " is not a file; protected values saved under a key read as absent");
        MoveAside(file);
      } else if (!ReadKeyFile(file, bytes, failure)) {
        Log::Error("Preferences key file " + file.string() + " cannot be read (" + failure +
                   "); protected values read as absent and none is saved until it can be");
        randombytes_buf(_sealKey.data(), _sealKey.size());
        _keyState = KeyState::Unreadable;
        return;
      } else if (bytes.size() == kSealKeySize) {
        std::memcpy(_sealKey.data(), bytes.data(), kSealKeySize);
        sodium_memzero(bytes.data(), bytes.size());
        return;
      } else {
        Log::Error("Preferences key file " + file.string() +
                   " is damaged; protected values saved under it will read as absent");
        MoveAside(file);
      }
    }
    randombytes_buf(_sealKey.data(), _sealKey.size());
    _keyState = WriteKey() ? KeyState::Stored : KeyState::Unwritten;
    if (_keyState == KeyState::Unwritten) {
      Log::Error("Cannot write the preferences key file " + file.string() +
                 "; protected values are saved once it can be written");
    }
  }

  static bool ReadKeyFile(const fs::path& file, std::string& bytes, std::string& failure) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      failure = std::strerror(errno);
      return false;
    }
    char buffer[kSealKeySize + 1];
    size_t total = 0;
    for (;;) {
      const ssize_t n = ::read(fd, buffer + total, sizeof buffer - total);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        failure = std::strerror(errno);
        ::close(fd);
        return false;
      }
      total += static_cast<size_t>(n);
      if (n == 0 || total == sizeof buffer) break;
    }
    ::close(fd);
    bytes.assign(buffer, total);
    sodium_memzero(buffer, sizeof buffer);
    return true;
  }

  // Written through a synced temporary file and a rename, readable by this user only: the
  // key must be on disk before any value sealed under it is.
  bool WriteKey() const {
    const mode_t old = ::umask(077);
    const bool written = WriteTextFileAtomic(
        KeyFile().string(),
        std::string_view(reinterpret_cast<const char*>(_sealKey.data()), _sealKey.size()));
    ::umask(old);
    return written;
  }

  // Sealed values that do not open under the key read as absent; say so once, at start.
  void ReportUnopenedValues() const {
    size_t unopened = 0;
    for (const auto& [key, entry] : _table) {
      if (entry.kind == Kind::Sealed && !Unseal(key, entry.bytes)) ++unopened;
    }
    if (unopened == 0) return;
    Log::Warning(std::to_string(unopened) + " protected preference value(s) do not open with " +
                 "the key in " + KeyFile().string() +
                 " (the key file was replaced, lost or damaged, or the values were altered); "
                 "they read as absent and are replaced when set again");
  }

  fs::path _folder;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _delete = nullptr;
  Table _table;
  Pending _pending;
  bool _clearAll = false;
  KeyState _keyState = KeyState::Stored;
  std::array<unsigned char, kSealKeySize> _sealKey{};
};

std::unique_ptr<Database>& Instance() {
  static std::unique_ptr<Database> db;
  return db;
}

Database& Db() {
  auto& db = Instance();
  if (!db) db = std::make_unique<Database>(Paths::DataPath());
  return *db;
}

std::string Bytes(int32_t v) {
  return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}
std::string Bytes(float v) {
  return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

template <class N>
std::optional<N> FromBytes(const std::string& bytes) {
  if (bytes.size() != sizeof(N)) return std::nullopt;
  N value;
  std::memcpy(&value, bytes.data(), sizeof(N));
  return value;
}

std::optional<std::pair<Kind, std::string>> Opened(std::string_view key) {
  auto& db = Db();
  const Entry* entry = db.Find(key);
  if (!entry || entry->kind != Kind::Sealed) return std::nullopt;
  return db.Unseal(key, entry->bytes);
}

}  // namespace

// ---- plain store ----

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
  Db().Put(key, Entry{Kind::Int, value, 0, {}});
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  Db().Put(key, Entry{Kind::Float, 0, value, {}});
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Db().Put(key, Entry{Kind::String, 0, 0, std::string(value)});
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
  const Entry* e = Db().Find(key);
  return e && e->kind == Kind::Int ? static_cast<int32_t>(e->integer) : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const Entry* e = Db().Find(key);
  return e && e->kind == Kind::Float ? static_cast<float>(e->real) : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const Entry* e = Db().Find(key);
  return e && e->kind == Kind::String ? e->bytes : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
  return Db().Find(key) != nullptr;
}
void PlayerPrefs::DeleteKey(std::string_view key) {
  Db().Remove(key);
}
void PlayerPrefs::DeleteAll() {
  Db().RemoveAll();
}
bool PlayerPrefs::Save() {
  return Db().Save();
}

// ---- protected store ----

void SecurePlayerPrefs::SetInt(std::string_view key, int32_t value) {
  auto& db = Db();
  db.Put(key, Entry{Kind::Sealed, 0, 0, db.Seal(key, Kind::Int, Bytes(value))});
}

void SecurePlayerPrefs::SetFloat(std::string_view key, float value) {
  auto& db = Db();
  db.Put(key, Entry{Kind::Sealed, 0, 0, db.Seal(key, Kind::Float, Bytes(value))});
}

void SecurePlayerPrefs::SetString(std::string_view key, std::string_view value) {
  auto& db = Db();
  db.Put(key, Entry{Kind::Sealed, 0, 0, db.Seal(key, Kind::String, value)});
}

int32_t SecurePlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
  auto opened = Opened(key);
  if (!opened || opened->first != Kind::Int) return defaultValue;
  return FromBytes<int32_t>(opened->second).value_or(defaultValue);
}

std::optional<int32_t> SecurePlayerPrefs::TryGetInt(std::string_view key) {
  auto opened = Opened(key);
  if (!opened || opened->first != Kind::Int) return std::nullopt;
  return FromBytes<int32_t>(opened->second);
}

float SecurePlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  auto opened = Opened(key);
  if (!opened || opened->first != Kind::Float) return defaultValue;
  return FromBytes<float>(opened->second).value_or(defaultValue);
}

std::string SecurePlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  auto opened = Opened(key);
  if (!opened || opened->first != Kind::String) return std::string(defaultValue);
  return std::move(opened->second);
}

bool SecurePlayerPrefs::HasKey(std::string_view key) {
  return PlayerPrefs::HasKey(key);
}
void SecurePlayerPrefs::DeleteKey(std::string_view key) {
  PlayerPrefs::DeleteKey(key);
}
void SecurePlayerPrefs::DeleteAll() {
  PlayerPrefs::DeleteAll();
}
bool SecurePlayerPrefs::Save() {
  return PlayerPrefs::Save();
}

// ---- lifetime ----

void PreferenceStorage::Close() {
  Instance().reset();
}

// A test host may point the data folder elsewhere before the next use.
const bool kResetHook = ResetRegistry::Add("PreferenceStorage", [] { PreferenceStorage::Close(); });

std::filesystem::path PreferenceStorage::DatabaseFile() {
  return Paths::DataPath() / DatabaseFileName;
}

bool PreferenceStorage::IsPersistent() {
  return Db().Persistent();
}

}  // namespace engine
