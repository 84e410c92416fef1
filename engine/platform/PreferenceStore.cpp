#include "engine/platform/PreferenceStore.h"

#include <sodium.h>
#include <sqlite3.h>
#include <sys/stat.h>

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

class Database {
 public:
  explicit Database(fs::path folder) : _folder(std::move(folder)) {
    if (sodium_init() < 0) Log::Error("libsodium failed to start");
    LoadOrCreateKey();
    if (!Open(DatabasePath())) {
      Log::Error("Preferences database " + DatabasePath().string() +
                 " cannot be opened; starting an empty one");
      Close();
      MoveAside(DatabasePath());
      MoveAside(DatabasePath().string() + "-wal");
      MoveAside(DatabasePath().string() + "-shm");
      if (!Open(DatabasePath())) {
        Log::Error("Preferences cannot be stored in " + _folder.string() +
                   "; they are kept in memory until the game closes");
        Close();
        Open(":memory:");
        _persistent = false;
      }
    }
  }

  ~Database() {
    Save(/*quiet=*/true);
    Close();
  }

  fs::path DatabasePath() const { return _folder / PreferenceStorage::DatabaseFileName; }
  bool Persistent() const { return _persistent && _db; }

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

  bool Save(bool quiet = false) {
    if (!_db || (_pending.empty() && !_clearAll)) return true;
    bool ok = Exec("BEGIN IMMEDIATE");
    if (ok && _clearAll) ok = Exec("DELETE FROM prefs");
    for (auto it = _pending.begin(); ok && it != _pending.end(); ++it) {
      ok = it->second ? Upsert(it->first, *it->second) : Delete(it->first);
    }
    if (ok) ok = Exec("COMMIT");
    if (!ok) {
      if (!quiet) Log::Error(std::string("Preferences not saved: ") + sqlite3_errmsg(_db));
      sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
      return false;
    }
    _pending.clear();
    _clearAll = false;
    return true;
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
  bool Exec(const char* sql) {
    return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  }

  sqlite3_stmt* Prepared(sqlite3_stmt*& statement, const char* sql) {
    if (!statement)
      sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (statement) {
      sqlite3_reset(statement);
      sqlite3_clear_bindings(statement);
    }
    return statement;
  }

  bool Upsert(const std::string& key, const Entry& entry) {
    auto* s = Prepared(_upsert, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, ?, ?)");
    if (!s) return false;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, static_cast<int>(entry.kind));
    switch (entry.kind) {
      case Kind::Int:
        sqlite3_bind_int64(s, 3, entry.integer);
        break;
      case Kind::Float:
        sqlite3_bind_double(s, 3, entry.real);
        break;
      case Kind::String:
        sqlite3_bind_text(s, 3, entry.bytes.data(), static_cast<int>(entry.bytes.size()),
                          SQLITE_STATIC);
        break;
      case Kind::Sealed:
        sqlite3_bind_blob(s, 3, entry.bytes.data(), static_cast<int>(entry.bytes.size()),
                          SQLITE_STATIC);
        break;
    }
    return sqlite3_step(s) == SQLITE_DONE;
  }

  bool Delete(const std::string& key) {
    auto* s = Prepared(_delete, "DELETE FROM prefs WHERE key = ?");
    if (!s) return false;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return sqlite3_step(s) == SQLITE_DONE;
  }

  bool Open(const fs::path& path) {
    if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
      return false;
    }
    sqlite3_busy_timeout(_db, 2000);
    // WAL keeps every commit atomic across a crash; NORMAL sync may lose the very last commit
    // on power loss, which leaves the old value, as allowed.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL") ||
        !Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
              "kind INTEGER NOT NULL, value) WITHOUT ROWID")) {
      return false;
    }
    if (!QuickCheck()) return false;
    return LoadTable();
  }

  bool QuickCheck() {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &s, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(s) == SQLITE_ROW &&
              std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok") == 0;
    sqlite3_finalize(s);
    return ok;
  }

  bool LoadTable() {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT key, kind, value FROM prefs", -1, &s, nullptr) !=
        SQLITE_OK) {
      return false;
    }
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      Entry entry;
      entry.kind = static_cast<Kind>(sqlite3_column_int(s, 1));
      switch (entry.kind) {
        case Kind::Int:
          entry.integer = sqlite3_column_int64(s, 2);
          break;
        case Kind::Float:
          entry.real = sqlite3_column_double(s, 2);
          break;
        case Kind::String:
        case Kind::Sealed: {
          const void* data =
              entry.kind == Kind::String ? sqlite3_column_text(s, 2) : sqlite3_column_blob(s, 2);
          int size = sqlite3_column_bytes(s, 2);
          if (data) entry.bytes.assign(static_cast<const char*>(data), static_cast<size_t>(size));
          break;
        }
        default:
          continue;  // a row this build does not know; leave it alone
      }
      if (key) _table.emplace(key, std::move(entry));
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE;
  }

  void Close() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    _upsert = _delete = nullptr;
    if (_db) sqlite3_close(_db);
    _db = nullptr;
    _table.clear();
  }

  void LoadOrCreateKey() {
    const fs::path file = _folder / PreferenceStorage::KeyFileName;
    std::error_code ec;
    if (fs::exists(file, ec)) {
      std::ifstream in(file, std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (bytes.size() == kSealKeySize) {
        std::memcpy(_sealKey.data(), bytes.data(), kSealKeySize);
        sodium_memzero(bytes.data(), bytes.size());
        return;
      }
      Log::Error("Preferences key file " + file.string() +
                 " is damaged; protected values saved under it will read as absent");
      MoveAside(file);
    }
    randombytes_buf(_sealKey.data(), _sealKey.size());
    // Written through a synced temporary file and a rename, readable by this user only: the
    // key must be on disk before any value sealed under it is.
    const mode_t old = ::umask(077);
    bool written = WriteTextFileAtomic(
        file.string(),
        std::string_view(reinterpret_cast<const char*>(_sealKey.data()), _sealKey.size()));
    ::umask(old);
    if (!written) Log::Error("Cannot write the preferences key file " + file.string());
  }

  fs::path _folder;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _delete = nullptr;
  bool _persistent = true;
  Table _table;
  Pending _pending;
  bool _clearAll = false;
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

std::filesystem::path PreferenceStorage::DatabaseFile() {
  return Paths::DataPath() / DatabaseFileName;
}

bool PreferenceStorage::IsPersistent() {
  return Db().Persistent();
}

}  // namespace engine
