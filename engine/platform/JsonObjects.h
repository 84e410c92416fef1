// JSON text of records (see ObjectFields.h): one object per record, members named as the
// fields and written in their order, compact on one line; enumerations as integers, lists as
// arrays, nested records as objects, absent optionals left out. Reading starts from a
// default-constructed record and sets the members it finds; absent members keep their
// defaults, unknown ones are ignored, and a member of the wrong JSON type is an error.
// 32-bit floats are written with the fewest digits that read back to the same float.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/ObjectFields.h"

namespace engine {

namespace json_detail {

using OutJson = nlohmann::ordered_json;
using InJson = nlohmann::json;

// The double nearest to the shortest decimal text of `value`, so that the writer prints that
// short text.
double FloatToJsonNumber(float value);
// The float whose shortest text reads as `number`: exact for every number FloatToJsonNumber
// produced, the nearest float for any other.
float FloatFromJsonNumber(double number);

using Path = FieldPath;
[[noreturn]] void Fail(const Path* path, std::string_view expected, const InJson& found);
[[noreturn]] void FailRange(const Path* path);
// Library errors come out as SerializationError, never as the library's own exceptions.
// With `duplicates`, every member named twice in one object is listed there.
InJson Parse(std::string_view text, std::vector<std::string>* duplicates = nullptr);
std::string Dump(const OutJson& json);
std::string UnknownMember(const Path* path, std::string_view name,
                          const std::vector<std::string_view>& known);
std::string NullMember(const Path* path);

template <class T>
OutJson Write(const T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> ||
                std::is_same_v<T, double>) {
    return OutJson(value);
  } else if constexpr (std::is_same_v<T, float>) {
    if (!std::isfinite(value)) return OutJson(nullptr);
    return OutJson(FloatToJsonNumber(value));
  } else if constexpr (std::is_integral_v<T>) {
    return OutJson(static_cast<int64_t>(value));
  } else if constexpr (std::is_enum_v<T>) {
    return OutJson(static_cast<int64_t>(value));
  } else if constexpr (std::is_same_v<T, glm::vec3>) {
    OutJson out = OutJson::object();
    out["x"] = Write(value.x);
    out["y"] = Write(value.y);
    out["z"] = Write(value.z);
    return out;
  } else if constexpr (IsVector<T>::value) {
    OutJson out = OutJson::array();
    for (const auto& item : value) out.push_back(Write(item));
    return out;
  } else if constexpr (Record<T>) {
    OutJson out = OutJson::object();
    ForEachField<T>([&](const auto& field) {
      const auto& member = value.*(field.member);
      using M = std::decay_t<decltype(member)>;
      if constexpr (IsOptional<M>::value) {
        if (member) out[std::string(field.name)] = Write(*member);
      } else {
        out[std::string(field.name)] = Write(member);
      }
    });
    return out;
  } else {
    static_assert(sizeof(T) == 0, "type cannot be written as JSON");
  }
}

template <class I>
I ReadInteger(const InJson& in, const Path* path) {
  using Limits = std::numeric_limits<I>;
  if (in.is_number_unsigned()) {
    auto v = in.get<uint64_t>();
    if (v > static_cast<uint64_t>(Limits::max())) FailRange(path);
    return static_cast<I>(v);
  }
  if (in.is_number_integer()) {
    auto v = in.get<int64_t>();
    if (v < static_cast<int64_t>(Limits::min()) || v > static_cast<int64_t>(Limits::max())) {
      FailRange(path);
    }
    return static_cast<I>(v);
  }
  if (in.is_number_float()) {
    // 3.0 is a fine integer; 3.5 is not.
    double d = in.get<double>();
    if (d != std::trunc(d)) Fail(path, "an integer", in);
    // The upper bound is exclusive: the largest 64-bit integer rounds up to 2^63 as a double.
    if (!(d >= static_cast<double>(Limits::min()) && d < std::ldexp(1.0, Limits::digits))) {
      FailRange(path);
    }
    return static_cast<I>(d);
  }
  Fail(path, "an integer", in);
}

template <class T>
void Read(const InJson& in, T& out, const Path* path) {
  // A null member reads like an absent one.
  if (in.is_null()) return;
  if constexpr (std::is_same_v<T, bool>) {
    if (!in.is_boolean()) Fail(path, "true or false", in);
    out = in.get<bool>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!in.is_string()) Fail(path, "a string", in);
    out = in.get_ref<const std::string&>();
  } else if constexpr (std::is_same_v<T, float>) {
    if (!in.is_number()) Fail(path, "a number", in);
    // Past the midpoint above the largest float there is no float to round to.
    const double number = in.get<double>();
    if (!(std::fabs(number) < 0x1.ffffffp127)) FailRange(path);
    out = FloatFromJsonNumber(number);
  } else if constexpr (std::is_same_v<T, double>) {
    if (!in.is_number()) Fail(path, "a number", in);
    out = in.get<double>();
  } else if constexpr (std::is_integral_v<T>) {
    out = ReadInteger<T>(in, path);
  } else if constexpr (std::is_enum_v<T>) {
    out = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(in, path));
  } else if constexpr (std::is_same_v<T, glm::vec3>) {
    if (!in.is_object()) Fail(path, "an object", in);
    const char* names[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
      auto it = in.find(names[i]);
      Path child{path, names[i]};
      if (it != in.end()) Read(*it, out[i], &child);
    }
  } else if constexpr (IsOptional<T>::value) {
    typename T::value_type value{};
    Read(in, value, path);
    out = std::move(value);
  } else if constexpr (IsVector<T>::value) {
    if (!in.is_array()) Fail(path, "an array", in);
    T items;
    items.reserve(in.size());
    long index = 0;
    for (const auto& element : in) {
      Path child{path, {}, index++};
      typename T::value_type item{};
      Read(element, item, &child);
      items.push_back(std::move(item));
    }
    out = std::move(items);
  } else if constexpr (Record<T>) {
    if (!in.is_object()) Fail(path, "an object", in);
    ForEachField<T>([&](const auto& field) {
      auto it = in.find(field.name);
      if (it == in.end()) return;
      Path child{path, field.name};
      Read(*it, out.*(field.member), &child);
    });
  } else {
    static_assert(sizeof(T) == 0, "type cannot be read from JSON");
  }
}

// What Read passes over in silence: members the record does not have, and null members.
template <class T>
void Check(const InJson& in, const Path* path, std::vector<std::string>& findings) {
  if constexpr (std::is_same_v<T, glm::vec3>) {
    if (!in.is_object()) return;
    static const std::vector<std::string_view> names = {"x", "y", "z"};
    for (auto it = in.begin(); it != in.end(); ++it) {
      Path child{path, it.key()};
      if (std::find(names.begin(), names.end(), it.key()) == names.end()) {
        findings.push_back(UnknownMember(path, it.key(), names));
      } else if (it->is_null()) {
        findings.push_back(NullMember(&child));
      }
    }
  } else if constexpr (IsOptional<T>::value) {
    Check<typename T::value_type>(in, path, findings);
  } else if constexpr (IsVector<T>::value) {
    if (!in.is_array()) return;
    long index = 0;
    for (const auto& element : in) {
      Path child{path, {}, index++};
      if (element.is_null()) {
        findings.push_back(NullMember(&child));
      } else {
        Check<typename T::value_type>(element, &child, findings);
      }
    }
  } else if constexpr (Record<T>) {
    if (!in.is_object()) return;
    std::vector<std::string_view> names;
    ForEachField<T>([&](const auto& field) { names.push_back(field.name); });
    for (auto it = in.begin(); it != in.end(); ++it) {
      bool known = false;
      ForEachField<T>([&](const auto& field) {
        if (known || field.name != it.key()) return;
        known = true;
        Path child{path, field.name};
        using M = std::decay_t<decltype(std::declval<T&>().*(field.member))>;
        if (it->is_null()) {
          findings.push_back(NullMember(&child));
        } else {
          Check<M>(*it, &child, findings);
        }
      });
      if (!known) findings.push_back(UnknownMember(path, it.key(), names));
    }
  }
}

}  // namespace json_detail

// What a lenient read of the text as a T passes over in silence: a member named twice in one
// object (the read keeps the last), members T does not have, with the likely one when it looks
// misspelt, and null members. One finding per entry, each saying where; empty when the text
// has none. Throws SerializationError for text that does not read at all.
template <Record T>
std::vector<std::string> JsonMemberFindings(std::string_view text) {
  std::vector<std::string> findings;
  auto parsed = json_detail::Parse(text, &findings);
  if (!parsed.is_object()) json_detail::Fail(nullptr, "an object", parsed);
  json_detail::Check<T>(parsed, nullptr, findings);
  return findings;
}

// Throws SerializationError for a string that is not UTF-8.
template <Record T>
std::string WriteJson(const T& value) {
  return json_detail::Dump(json_detail::Write(value));
}

// Fills `out` from the text; throws SerializationError naming the position of a syntax error
// or of a number beyond double range, or the member whose value has the wrong type. `out` may be
// partly filled after a failure.
template <Record T>
void ReadJsonInto(std::string_view text, T& out) {
  auto parsed = json_detail::Parse(text);
  if (!parsed.is_object()) json_detail::Fail(nullptr, "an object", parsed);
  json_detail::Read(parsed, out, nullptr);
}

template <Record T>
T ReadJson(std::string_view text) {
  T out{};
  ReadJsonInto(text, out);
  return out;
}

}  // namespace engine
