// Serializes through a new serializer of the given kind for each call, so no state is shared.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "src/core/ISerializer.h"

namespace mechanova {

template <class TISerializer>
requires std::derived_from<TISerializer, ISerializer> && std::default_initializable<TISerializer>
class SerializeFactory {
 public:
  SerializeFactory() = delete;

  template <engine::Record T>
  static std::string Serialize(const T& obj) {
    return TISerializer().Serialize(obj);
  }
  template <engine::Record T>
  static T Deserialize(std::string_view text) {
    return TISerializer().template Deserialize<T>(text);
  }
};

}  // namespace mechanova
