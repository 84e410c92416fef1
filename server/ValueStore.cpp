/*
 * Keeps every saved value as a row of one SQLite table, keyed by key and version. A single
 * connection is shared by all callers, so each public operation holds the mutex from start to end.
 * Save also wraps reading the highest version and inserting the next one in a write transaction,
 * which keeps other processes out between the two steps. SQLite failures surface as StoreError,
 * and the small wrapper classes finalize statements and roll back on the way out.
 */
#include "server/ValueStore.h"

#include <sqlite3.h>

namespace mechanova::server {

namespace {

// One prepared statement; values are always bound, never spliced into the SQL.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : _db(db) {
    // On failure SQLite leaves the statement null, so throwing from the constructor, which skips
    // the destructor, leaks nothing.
    if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK) Fail("prepare");
  }
  ~Statement() { sqlite3_finalize(_stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void Bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string need not outlive the
    // call. Passing the length keeps embedded zero bytes.
    sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void Bind(int index, int64_t number) { sqlite3_bind_int64(_stmt, index, number); }
  // True while there is a row.
  bool Step() {
    int rc = sqlite3_step(_stmt);
    if (rc == SQLITE_ROW) return true;
    // Anything but a row or a normal end, such as a lock still held after the timeout, becomes an
    // exception rather than looking like an empty result.
    if (rc != SQLITE_DONE) Fail("step");
    return false;
  }
  int64_t Int(int column) { return sqlite3_column_int64(_stmt, column); }
  bool IsNull(int column) { return sqlite3_column_type(_stmt, column) == SQLITE_NULL; }
  std::string Text(int column) {
    // The text must be fetched before its byte count, because fetching may convert the value and
    // change its length. SQL NULL becomes an empty string.
    auto* data = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
    return data ? std::string(data, static_cast<size_t>(sqlite3_column_bytes(_stmt, column)))
                : std::string();
  }

 private:
  [[noreturn]] void Fail(const char* what) {
    throw StoreError(std::string(what) + ": " + sqlite3_errmsg(_db));
  }
  sqlite3* _db;
  sqlite3_stmt* _stmt = nullptr;
};

void Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    // SQLite allocated the message, so it is copied and freed before the throw.
    std::string text = error ? error : "unknown error";
    sqlite3_free(error);
    throw StoreError(text);
  }
}

// Rolls back unless committed, so a failed save leaves nothing half-written.
class Transaction {
 public:
  // IMMEDIATE takes the write lock at once, so the version read next cannot be overtaken by
  // another writer. If BEGIN fails, the destructor does not run and nothing is rolled back.
  explicit Transaction(sqlite3* db) : _db(db) { Exec(db, "BEGIN IMMEDIATE"); }
  ~Transaction() {
    // Calls SQLite directly and ignores the result, since Exec could throw while another exception
    // is already unwinding.
    if (!_done) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  void Commit() {
    // Marked done only after COMMIT succeeds; if it throws, the destructor still rolls back.
    Exec(_db, "COMMIT");
    _done = true;
  }

 private:
  sqlite3* _db;
  bool _done = false;
};

}  // namespace

ValueStore::ValueStore(const std::string& file) {
  if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    // A failed open can still return a handle, which holds the message and has to be closed.
    std::string text = _db ? sqlite3_errmsg(_db) : "out of memory";
    sqlite3_close(_db);
    _db = nullptr;
    throw StoreError("cannot open " + file + ": " + text);
  }
  try {
    // Another server process on the same file waits for the lock instead of failing at once.
    sqlite3_busy_timeout(_db, 10'000);
    // In WAL mode readers in other processes can go on while a save is being written.
    Exec(_db, "PRAGMA journal_mode=WAL");
    Exec(_db,
         "CREATE TABLE IF NOT EXISTS app_data ("
         " key TEXT NOT NULL, version INTEGER NOT NULL, value TEXT NOT NULL,"
         " PRIMARY KEY (key, version))");
  } catch (...) {
    // The destructor does not run when a constructor throws, so the connection is closed here.
    sqlite3_close(_db);
    throw;
  }
}

ValueStore::~ValueStore() {
  sqlite3_close(_db);
}

// Call with _mutex held; locking it again here would deadlock. MAX over no rows still returns one
// row holding NULL, which becomes -1.
int64_t ValueStore::MaxVersion(const std::string& key) {
  Statement query(_db, "SELECT MAX(version) FROM app_data WHERE key = ?1");
  query.Bind(1, key);
  if (!query.Step() || query.IsNull(0)) return -1;
  return query.Int(0);
}

StoredValue ValueStore::Save(const std::string& key, const std::string& value) {
  std::lock_guard lock(_mutex);
  Transaction transaction(_db);
  // An unknown key gives -1 + 1 = 0, its first version; a key with versions 0 to 2 gets 3.
  int64_t version = MaxVersion(key) + 1;
  Statement insert(_db, "INSERT INTO app_data (key, version, value) VALUES (?1, ?2, ?3)");
  insert.Bind(1, key);
  insert.Bind(2, version);
  insert.Bind(3, value);
  insert.Step();
  transaction.Commit();
  return StoredValue{key, value, version, version};
}

std::optional<StoredValue> ValueStore::Load(const std::string& key, int64_t version) {
  std::lock_guard lock(_mutex);
  // Read even when a specific version is asked for, because the reply carries the highest version
  // too.
  int64_t maxVersion = MaxVersion(key);
  if (maxVersion < 0) return std::nullopt;
  if (version == -1) version = maxVersion;
  Statement query(_db, "SELECT value FROM app_data WHERE key = ?1 AND version = ?2");
  query.Bind(1, key);
  query.Bind(2, version);
  if (!query.Step()) return std::nullopt;
  return StoredValue{key, query.Text(0), version, maxVersion};
}

std::vector<StoredValue> ValueStore::LoadAll() {
  std::lock_guard lock(_mutex);
  // The inner query finds the top version per key and the join fetches that row: with a at 0 and 1
  // and b at 0, the result is a at 1, then b at 0.
  Statement query(_db,
                  "SELECT d.key, d.value, d.version FROM app_data d"
                  " JOIN (SELECT key, MAX(version) AS top FROM app_data GROUP BY key) m"
                  " ON d.key = m.key AND d.version = m.top ORDER BY d.key");
  std::vector<StoredValue> values;
  while (query.Step()) {
    int64_t version = query.Int(2);
    values.push_back(StoredValue{query.Text(0), query.Text(1), version, version});
  }
  return values;
}

}  // namespace mechanova::server
