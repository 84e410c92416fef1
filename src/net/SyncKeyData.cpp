/*
 * Linear searches by exact key keep the list free of duplicates: adding leaves a registered key
 * untouched, updating changes its version alone, and lookup returns a copy, not a reference.
 */
#include "src/net/SyncKeyData.h"

namespace mechanova {

void SyncKeyData::AddKey(const SyncKeyDataItem& syncKey) {
  if (!Get(syncKey.Key)) Items.push_back(syncKey);
}

void SyncKeyData::UpdateKey(const SyncKeyDataItem& syncKey) {
  for (auto& item : Items) {
    if (item.Key == syncKey.Key) {
      item.Version = syncKey.Version;
      return;
    }
  }
  Items.push_back(syncKey);
}

std::optional<SyncKeyDataItem> SyncKeyData::Get(const std::string& key) const {
  for (const auto& item : Items) {
    if (item.Key == key) return item;
  }
  return std::nullopt;
}

}  // namespace mechanova
