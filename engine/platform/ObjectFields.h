// How a plain record tells the object serializers (JSON, XML, binary) its name and fields,
// once for writing and reading:
//
//   struct CartDataObject {
//     std::string ObjectKey;
//     int32_t Amount = 0;
//     static constexpr std::string_view TypeName = "CartDataObject";
//     static constexpr auto Fields() {
//       return engine::FieldList(engine::Field("ObjectKey", &CartDataObject::ObjectKey),
//                                engine::Field("Amount", &CartDataObject::Amount));
//     }
//   };
//
// Fields are written in the order listed. Supported member types: bool, int32_t, int64_t,
// float, double, std::string, enumerations, glm::vec3, std::vector<T>, std::optional<T>
// (absent values are left out) and other records. An enumeration that the XML form writes by
// member name gives its names through a function found by argument lookup:
//
//   constexpr auto EnumMembers(LevelStateEnum) {
//     return std::array{engine::EnumMember{LevelStateEnum::Locked, "Locked"}, ...};
//   }
//   constexpr std::string_view EnumTypeName(LevelStateEnum) { return "LevelStateEnum"; }
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// Text that does not hold an object of the requested record, or a value that cannot be written.
class SerializationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where in a text a value sits, for error messages ("LevelObjects[2].Position.x").
struct FieldPath {
  const FieldPath* parent = nullptr;
  std::string_view member;
  long index = -1;
};
std::string FieldPathText(const FieldPath* path);

// "line L, column C" of a byte offset into a text, both counted from 1.
std::string LineAndColumn(std::string_view text, size_t offset);

// What an error message quotes of a token from a text: all of a short one, the start of a long
// one (a 10,000-digit number, a megabyte of string) followed by "...".
std::string ShortExcerpt(std::string_view token);

template <class C, class M>
struct FieldInfo {
  std::string_view name;
  M C::*member;
};

template <class C, class M>
constexpr FieldInfo<C, M> Field(std::string_view name, M C::*member) {
  return {name, member};
}

template <class... F>
constexpr auto FieldList(F... fields) {
  return std::tuple<F...>(fields...);
}

template <class E>
struct EnumMember {
  E value;
  std::string_view name;
};
template <class E>
EnumMember(E, const char*) -> EnumMember<E>;

template <class T>
concept Record = std::is_class_v<T> && requires {
  { T::TypeName } -> std::convertible_to<std::string_view>;
  T::Fields();
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  EnumMembers(e);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Calls f(fieldInfo) for every field of the record, in declaration order.
template <Record T, class F>
constexpr void ForEachField(F&& f) {
  std::apply([&](const auto&... field) { (f(field), ...); }, T::Fields());
}

template <NamedEnum E>
std::optional<std::string_view> EnumName(E value) {
  for (const auto& m : EnumMembers(E{})) {
    if (m.value == value) return m.name;
  }
  return std::nullopt;
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& m : EnumMembers(E{})) {
    if (m.name == name) return m.value;
  }
  return std::nullopt;
}

// The name a value's type goes by in the XML and binary forms ("int", "string", a record's
// TypeName, "ArrayOf" + item name for a list).
template <class T>
std::string TypeNameOf();

namespace detail {
inline std::string Capitalized(std::string name) {
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 32);
  return name;
}
}  // namespace detail

template <class T>
std::string TypeNameOf() {
  if constexpr (std::is_same_v<T, bool>) {
    return "boolean";
  } else if constexpr (std::is_same_v<T, int32_t>) {
    return "int";
  } else if constexpr (std::is_same_v<T, int64_t>) {
    return "long";
  } else if constexpr (std::is_same_v<T, float>) {
    return "float";
  } else if constexpr (std::is_same_v<T, double>) {
    return "double";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "string";
  } else if constexpr (std::is_same_v<T, glm::vec3>) {
    return "Vector3";
  } else if constexpr (Record<T>) {
    return std::string(T::TypeName);
  } else if constexpr (IsOptional<T>::value) {
    return TypeNameOf<typename T::value_type>();
  } else if constexpr (IsVector<T>::value) {
    return "ArrayOf" + detail::Capitalized(TypeNameOf<typename T::value_type>());
  } else if constexpr (std::is_enum_v<T>) {
    if constexpr (requires(T e) { EnumTypeName(e); }) {
      return std::string(EnumTypeName(T{}));
    } else {
      return "enum";
    }
  } else {
    static_assert(sizeof(T) == 0, "type cannot be serialized");
  }
}

}  // namespace engine
