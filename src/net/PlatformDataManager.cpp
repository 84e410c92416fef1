/*
 * Turns preferences into exchange records and back, guided by a registry that holds each
 * synchronised key's type and version. On the way out, PreparingData walks the registry and
 * GetData reads each key's preference as text. On the way in, UpdateData adds or updates the
 * registry entry and then writes the preference. The class has no fields: the registry is read
 * from the settings whenever it is needed.
 */
#include "src/net/PlatformDataManager.h"

#include <charconv>
#include <cstdio>

#include "engine/platform/PreferenceStore.h"
#include "src/core/SettingsService.h"

namespace mechanova {

namespace {

// Number texts are written the same way on every device and read in either decimal mark, so
// a value from a device with another number format is neither refused nor misread.
std::string FloatText(float value) {
  char buffer[64];
  // Without a precision argument std::to_chars writes the shortest text that reads back as the
  // same float, so 0.1f becomes "0.1". It adds no terminator, hence the explicit end.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

template <class N>
N ParseNumber(const KeyValueDto& keyValue) {
  std::string text = keyValue.value;
  // Only floating-point types accept a comma: "1,5" reads as 1.5 for a float, but for an int32_t
  // parsing stops at the comma and the value is refused.
  if constexpr (std::is_floating_point_v<N>) {
    for (char& c : text) {
      if (c == ',') c = '.';
    }
  }
  N number{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, number);
  // The whole text must be consumed, so "12x" is refused, as is a number out of range for the
  // type.
  if (ec != std::errc() || ptr != end || text.empty()) {
    throw SyncValueError("not a number for " + keyValue.key + ": " + keyValue.value);
  }
  return number;
}

}  // namespace

SyncKeyData PlatformDataManager::ReadRegistry() {
  return ServiceLocator::Get<ISettingsService>()->Get<SyncKeyData>(SYNC_KEYS_DATA, SyncKeyData{});
}

void PlatformDataManager::WriteRegistry(const SyncKeyData& registry) {
  ServiceLocator::Get<ISettingsService>()->Set(SYNC_KEYS_DATA, registry);
}

std::string PlatformDataManager::GetValueFromPref(const SyncKeyDataItem& item) {
  switch (item.Type) {
    case SyncKeyType::Int:
      // A registered key whose preference was never set is reported as "0", or as an empty text
      // for a String key.
      return std::to_string(engine::PlayerPrefs::GetInt(item.Key, 0));
    case SyncKeyType::Float:
      return FloatText(engine::PlayerPrefs::GetFloat(item.Key, 0.0f));
    case SyncKeyType::String:
      return engine::PlayerPrefs::GetString(item.Key, "");
  }
  return "";
}

void PlatformDataManager::SetValueFromPref(const KeyValueDto& keyValue) {
  switch (static_cast<SyncKeyType>(keyValue.valueType)) {
    case SyncKeyType::Int:
      engine::PlayerPrefs::SetInt(keyValue.key, ParseNumber<int32_t>(keyValue));
      break;
    case SyncKeyType::Float:
      engine::PlayerPrefs::SetFloat(keyValue.key, ParseNumber<float>(keyValue));
      break;
    case SyncKeyType::String:
      engine::PlayerPrefs::SetString(keyValue.key, keyValue.value);
      break;
  }
}

KeyValueDto PlatformDataManager::GetData(const SyncKeyDataItem& item) const {
  KeyValueDto record;
  record.key = item.Key;
  record.value = GetValueFromPref(item);
  record.valueType = static_cast<int32_t>(item.Type);
  record.version = item.Version;
  return record;
}

KeyValueCollectionDto PlatformDataManager::PreparingData() const {
  KeyValueCollectionDto data;
  for (const auto& item : ReadRegistry().Items) data.values.push_back(GetData(item));
  return data;
}

std::optional<KeyValueDto> PlatformDataManager::GetKeyValue(const std::string& key) const {
  auto item = ReadRegistry().Get(key);
  if (!item) return std::nullopt;
  return GetData(*item);
}

void PlatformDataManager::AddSyncKey(const SyncKeyDataItem& syncKey) {
  if (syncKey.Key.empty()) return;
  // The change is made in a local copy and would be lost without WriteRegistry.
  SyncKeyData registry = ReadRegistry();
  registry.AddKey(syncKey);
  WriteRegistry(registry);
}

void PlatformDataManager::UpdateSynKey(const SyncKeyDataItem& syncKey) {
  if (syncKey.Key.empty()) return;
  SyncKeyData registry = ReadRegistry();
  registry.UpdateKey(syncKey);
  WriteRegistry(registry);
}

void PlatformDataManager::UpdateData(const KeyValueDto& keyValue,
                                     const std::function<void()>& onConflict) {
  if (keyValue.key.empty()) return;
  SyncKeyDataItem item{keyValue.key, static_cast<SyncKeyType>(keyValue.valueType),
                       keyValue.version};
  // A key not yet registered is taken over without calling onConflict, whatever its statusCode.
  if (!ReadRegistry().Get(keyValue.key)) {
    AddSyncKey(item);
    SetValueFromPref(keyValue);
    return;
  }
  UpdateSynKey(item);
  SetValueFromPref(keyValue);
  // By now the incoming value has replaced the local one, so the callback reports the conflict but
  // cannot prevent the overwrite.
  if (onConflict && keyValue.statusCode != static_cast<int32_t>(StatusCode::Succes)) onConflict();
}

void PlatformDataManager::UpdateData(const KeyValueCollectionDto& data,
                                     const std::function<void()>& onConflict) {
  bool conflict = false;
  for (const auto& keyValue : data.values) {
    // The inner callback only sets a flag, which folds several conflicts into the one call below;
    // an exception from a record skips that call too.
    UpdateData(keyValue, [&conflict] { conflict = true; });
  }
  if (conflict && onConflict) onConflict();
}

}  // namespace mechanova
