// The preference keys that take part in synchronisation with the web service, each with its
// kind of value and the version last seen, and the records they are exchanged in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ObjectFields.h"

namespace mechanova {

enum class SyncKeyType : int32_t { Int = 0, Float = 1, String = 2 };

// The service's verdict on an incoming record.
enum class StatusCode : int32_t { Succes = 0, Conflict = 1 };

struct SyncKeyDataItem {
  std::string Key;
  SyncKeyType Type = SyncKeyType::Int;
  int64_t Version = 0;
  static constexpr std::string_view TypeName = "SyncKeyDataItem";
  static constexpr auto Fields() {
    return engine::FieldList(engine::Field("Key", &SyncKeyDataItem::Key),
                             engine::Field("Type", &SyncKeyDataItem::Type),
                             engine::Field("Version", &SyncKeyDataItem::Version));
  }
};

struct SyncKeyData {
  std::vector<SyncKeyDataItem> Items;  // keys unique, compared exactly

  // Appends unless the key is there already.
  void AddKey(const SyncKeyDataItem& syncKey);
  // A registered key takes the new version and keeps its type; a new one is appended.
  void UpdateKey(const SyncKeyDataItem& syncKey);
  std::optional<SyncKeyDataItem> Get(const std::string& key) const;

  static constexpr std::string_view TypeName = "SyncKeyData";
  static constexpr auto Fields() {
    return engine::FieldList(engine::Field("Items", &SyncKeyData::Items));
  }
};

struct KeyValueDto {
  std::string key;
  std::string value;
  int32_t valueType = 0;  // a SyncKeyType
  int64_t version = 0;
  std::string deviceName;
  int32_t statusCode = 0;  // a StatusCode, set by the service
  static constexpr std::string_view TypeName = "KeyValueDto";
  static constexpr auto Fields() {
    return engine::FieldList(engine::Field("key", &KeyValueDto::key),
                             engine::Field("value", &KeyValueDto::value),
                             engine::Field("valueType", &KeyValueDto::valueType),
                             engine::Field("version", &KeyValueDto::version),
                             engine::Field("deviceName", &KeyValueDto::deviceName),
                             engine::Field("statusCode", &KeyValueDto::statusCode));
  }
};

struct KeyValueCollectionDto {
  std::vector<KeyValueDto> values;
  static constexpr std::string_view TypeName = "KeyValueCollectionDto";
  static constexpr auto Fields() {
    return engine::FieldList(engine::Field("values", &KeyValueCollectionDto::values));
  }
};

}  // namespace mechanova
