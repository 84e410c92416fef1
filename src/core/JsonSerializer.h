// JSON text of records: the form of stored settings values, web service bodies and files.
#pragma once

#include "src/core/ISerializer.h"

namespace mechanova {

class JsonSerializer final : public ISerializer {
 public:
  std::string SerializeRecord(const RecordRef& record) const override { return record.ToJson(); }
  void DeserializeRecord(std::string_view text, const RecordRef& record) const override {
    record.FromJson(text);
  }
};

}  // namespace mechanova
