// XML text of records and lists, in the standard object form kept by the level progress list.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/XmlObjects.h"

namespace mechanova {

class Serializer {
 public:
  Serializer() = delete;

  template <class T>
  static std::string SerializeObject(const T& toSerialize) {
    return engine::WriteXml(toSerialize);
  }
  // Throws engine::SerializationError for text that is not that form of a T.
  template <class T>
  static T DeserializeObject(std::string_view toDeserialize) {
    return engine::ReadXml<T>(toDeserialize);
  }
};

}  // namespace mechanova
