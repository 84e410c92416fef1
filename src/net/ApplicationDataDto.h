// The web service's wire records: JSON objects whose members are the field names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/ObjectFields.h"

namespace mechanova {

// The body of a save.
struct NewApplicationDataDto {
  std::string key;
  std::string value;
  static constexpr std::string_view TypeName = "NewApplicationDataDto";
  static constexpr auto Fields() {
    return engine::FieldList(engine::Field("key", &NewApplicationDataDto::key),
                             engine::Field("value", &NewApplicationDataDto::value));
  }
};

// One stored value as the service answers it.
struct ApplicationDataDto {
  std::string key;
  std::string value;
  int64_t version = 0;
  int64_t maxVersion = 0;  // the highest version held for the key
  static constexpr std::string_view TypeName = "ApplicationDataDto";
  static constexpr auto Fields() {
    return engine::FieldList(engine::Field("key", &ApplicationDataDto::key),
                             engine::Field("value", &ApplicationDataDto::value),
                             engine::Field("version", &ApplicationDataDto::version),
                             engine::Field("maxVersion", &ApplicationDataDto::maxVersion));
  }
};

struct ApplicationDataCollectionDto {
  std::vector<ApplicationDataDto> values;
  static constexpr std::string_view TypeName = "ApplicationDataCollectionDto";
  static constexpr auto Fields() {
    return engine::FieldList(engine::Field("values", &ApplicationDataCollectionDto::values));
  }
};

}  // namespace mechanova
