// The level server's storage: every save of a key is a new version (0, 1, 2, ...) in one
// SQLite database. Each save is one transaction, so concurrent saves, from this process's
// threads or from another process on the same file, get distinct consecutive versions and
// none is lost. Thread-safe.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

namespace mechanova::server {

struct StoredValue {
  std::string key;
  std::string value;
  int64_t version = 0;
  int64_t maxVersion = 0;
};

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ValueStore {
 public:
  // Opens or creates the database; throws StoreError when it cannot.
  explicit ValueStore(const std::string& file);
  ~ValueStore();
  ValueStore(const ValueStore&) = delete;
  ValueStore& operator=(const ValueStore&) = delete;

  StoredValue Save(const std::string& key, const std::string& value);
  // Version -1 is the latest; nothing for an unknown key or version.
  std::optional<StoredValue> Load(const std::string& key, int64_t version);
  // The latest value of every key, by key.
  std::vector<StoredValue> LoadAll();

 private:
  int64_t MaxVersion(const std::string& key);

  sqlite3* _db = nullptr;
  std::mutex _mutex;
};

}  // namespace mechanova::server
