// Converts between the local preference values of the synchronised keys and the records they
// are exchanged in. The registry of keys is kept in the settings store; the values themselves
// are plain preferences under their own keys.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "src/net/SyncKeyData.h"

namespace mechanova {

// An incoming value text that is no number for a number key.
class SyncValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PlatformDataManager {
 public:
  static constexpr const char* SYNC_KEYS_DATA = "SYNC_KEYS_DATA";

  KeyValueCollectionDto PreparingData() const;
  // Applies every record in order, then calls onConflict once if any reported a conflict.
  // A bad number throws SyncValueError; the records after it are not applied.
  void UpdateData(const KeyValueCollectionDto& data, const std::function<void()>& onConflict);
  void UpdateData(const KeyValueDto& keyValue, const std::function<void()>& onConflict);
  void AddSyncKey(const SyncKeyDataItem& syncKey);
  void UpdateSynKey(const SyncKeyDataItem& syncKey);
  KeyValueDto GetData(const SyncKeyDataItem& item) const;
  std::optional<KeyValueDto> GetKeyValue(const std::string& key) const;

 private:
  static SyncKeyData ReadRegistry();
  static void WriteRegistry(const SyncKeyData& registry);
  static std::string GetValueFromPref(const SyncKeyDataItem& item);
  static void SetValueFromPref(const KeyValueDto& keyValue);
};

}  // namespace mechanova
