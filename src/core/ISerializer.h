// How records become text and back. A serializer works on any record that declares its fields
// (engine/platform/ObjectFields.h); RecordRef carries such a record to a serializer without
// the serializer knowing its type.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/BinaryObjects.h"
#include "engine/platform/JsonObjects.h"

namespace mechanova {

using SerializationError = engine::SerializationError;

class RecordRef {
 public:
  template <engine::Record T>
  static RecordRef Of(const T& record) {
    return RecordRef(&record, nullptr, &kOps<T>);
  }
  template <engine::Record T>
  static RecordRef Of(T& record) {
    return RecordRef(&record, &record, &kOps<T>);
  }

  std::string_view TypeName() const { return _ops->typeName; }
  std::string ToJson() const { return _ops->toJson(_record); }
  std::string ToBinary() const { return _ops->toBinary(_record); }
  // Reading needs a reference made from a record that may be changed; throws
  // SerializationError for text that does not hold the record.
  void FromJson(std::string_view text) const { _ops->fromJson(text, Target()); }
  void FromBinary(std::string_view data) const { _ops->fromBinary(data, Target()); }

 private:
  struct Ops {
    std::string_view typeName;
    std::string (*toJson)(const void*);
    std::string (*toBinary)(const void*);
    void (*fromJson)(std::string_view, void*);
    void (*fromBinary)(std::string_view, void*);
  };

  template <engine::Record T>
  static constexpr Ops kOps = {
      T::TypeName,
      [](const void* r) { return engine::WriteJson(*static_cast<const T*>(r)); },
      [](const void* r) { return engine::WriteBinary(*static_cast<const T*>(r)); },
      [](std::string_view text, void* r) { engine::ReadJsonInto(text, *static_cast<T*>(r)); },
      [](std::string_view data, void* r) { *static_cast<T*>(r) = engine::ReadBinary<T>(data); },
  };

  RecordRef(const void* record, void* target, const Ops* ops)
      : _record(record), _target(target), _ops(ops) {}
  void* Target() const {
    if (!_target) throw SerializationError("cannot read into a constant record");
    return _target;
  }

  const void* _record;
  void* _target;
  const Ops* _ops;
};

class ISerializer {
 public:
  virtual ~ISerializer() = default;

  template <engine::Record T>
  std::string Serialize(const T& obj) const {
    return SerializeRecord(RecordRef::Of(obj));
  }
  // A new record with its defaults, filled from the text; throws SerializationError.
  template <engine::Record T>
  T Deserialize(std::string_view text) const {
    T obj{};
    DeserializeRecord(text, RecordRef::Of(obj));
    return obj;
  }

  virtual std::string SerializeRecord(const RecordRef& record) const = 0;
  virtual void DeserializeRecord(std::string_view text, const RecordRef& record) const = 0;
};

}  // namespace mechanova
