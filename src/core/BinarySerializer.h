// Records in a self-describing binary form (type and field names included), as Base64 text.
#pragma once

#include "src/core/ISerializer.h"

namespace mechanova {

class BinarySerializer final : public ISerializer {
 public:
  std::string SerializeRecord(const RecordRef& record) const override {
    return engine::Base64Encode(record.ToBinary());
  }
  void DeserializeRecord(std::string_view text, const RecordRef& record) const override {
    record.FromBinary(engine::Base64Decode(text));
  }
};

}  // namespace mechanova
