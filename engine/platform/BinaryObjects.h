// A self-describing binary form of records (see ObjectFields.h): every value carries a tag,
// records and lists carry their type names and records their field names, so a reader can
// check what it reads and skip fields it does not know. Little-endian throughout.
//
//   "MNVB" 1 <object>
//   object: 'o' name u32-count { name value }*     array: 'a' item-name u32-count value*
//   'z' bool(1)  'i' int32  'l' int64  'f' float  'd' double  's' string  'v' vec3
//   'e' enum-name int64                            name, string: u32-length bytes
//
// Nothing stored or sent depends on this layout.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "engine/platform/ObjectFields.h"

namespace engine {

namespace binary_detail {

inline constexpr std::string_view kMagic = "MNVB\x01";

class Writer {
 public:
  void Tag(char tag) { _out.push_back(tag); }
  template <class N>
  void Number(N value) {
    char bytes[sizeof(N)];
    std::memcpy(bytes, &value, sizeof(N));  // this engine only targets little-endian devices
    _out.append(bytes, sizeof(N));
  }
  void Text(std::string_view text) {
    Number(static_cast<uint32_t>(text.size()));
    _out.append(text);
  }
  void Raw(std::string_view bytes) { _out.append(bytes); }
  std::string Take() { return std::move(_out); }

 private:
  std::string _out;
};

class Reader {
 public:
  explicit Reader(std::string_view data) : _data(data) {}
  char Tag();
  template <class N>
  N Number() {
    N value;
    std::memcpy(&value, Take(sizeof(N)).data(), sizeof(N));
    return value;
  }
  std::string_view Text() { return Take(Number<uint32_t>()); }
  std::string_view Take(size_t count);
  // One tagged value of any kind. Lists and records inside it may nest kMaxSkipDepth deep,
  // so that crafted data cannot run the reader out of stack.
  void Skip(int depth = 0);
  static constexpr int kMaxSkipDepth = 256;
  bool AtEnd() const { return _position == _data.size(); }
  [[noreturn]] void Fail(const FieldPath* path, std::string_view message) const;

 private:
  std::string_view _data;
  size_t _position = 0;
};

template <class T>
void Write(Writer& w, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    w.Tag('z');
    w.Number<uint8_t>(value ? 1 : 0);
  } else if constexpr (std::is_same_v<T, int32_t>) {
    w.Tag('i');
    w.Number(value);
  } else if constexpr (std::is_same_v<T, int64_t>) {
    w.Tag('l');
    w.Number(value);
  } else if constexpr (std::is_same_v<T, float>) {
    w.Tag('f');
    w.Number(value);
  } else if constexpr (std::is_same_v<T, double>) {
    w.Tag('d');
    w.Number(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    w.Tag('s');
    w.Text(value);
  } else if constexpr (std::is_enum_v<T>) {
    w.Tag('e');
    w.Text(TypeNameOf<T>());
    w.Number(static_cast<int64_t>(value));
  } else if constexpr (std::is_same_v<T, glm::vec3>) {
    w.Tag('v');
    w.Number(value.x);
    w.Number(value.y);
    w.Number(value.z);
  } else if constexpr (IsVector<T>::value) {
    w.Tag('a');
    w.Text(TypeNameOf<typename T::value_type>());
    w.Number(static_cast<uint32_t>(value.size()));
    for (const auto& item : value) Write(w, item);
  } else if constexpr (Record<T>) {
    w.Tag('o');
    w.Text(T::TypeName);
    uint32_t present = 0;
    ForEachField<T>([&](const auto& field) {
      using M = std::decay_t<decltype(value.*(field.member))>;
      if constexpr (IsOptional<M>::value) {
        present += (value.*(field.member)).has_value() ? 1 : 0;
      } else {
        ++present;
      }
    });
    w.Number(present);
    ForEachField<T>([&](const auto& field) {
      const auto& member = value.*(field.member);
      using M = std::decay_t<decltype(member)>;
      if constexpr (IsOptional<M>::value) {
        if (!member) return;
        w.Text(field.name);
        Write(w, *member);
      } else {
        w.Text(field.name);
        Write(w, member);
      }
    });
  } else {
    static_assert(sizeof(T) == 0, "type cannot be written in binary form");
  }
}

template <class T>
void Read(Reader& r, T& out, const FieldPath* path) {
  const char tag = r.Tag();
  auto expect = [&](char wanted) {
    if (tag != wanted) r.Fail(path, "value of another type");
  };
  if constexpr (std::is_same_v<T, bool>) {
    expect('z');
    out = r.Number<uint8_t>() != 0;
  } else if constexpr (std::is_same_v<T, int32_t>) {
    expect('i');
    out = r.Number<int32_t>();
  } else if constexpr (std::is_same_v<T, int64_t>) {
    expect('l');
    out = r.Number<int64_t>();
  } else if constexpr (std::is_same_v<T, float>) {
    expect('f');
    out = r.Number<float>();
  } else if constexpr (std::is_same_v<T, double>) {
    expect('d');
    out = r.Number<double>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    expect('s');
    out = std::string(r.Text());
  } else if constexpr (std::is_enum_v<T>) {
    expect('e');
    if (r.Text() != TypeNameOf<T>()) r.Fail(path, "enumeration of another type");
    out = static_cast<T>(r.Number<int64_t>());
  } else if constexpr (std::is_same_v<T, glm::vec3>) {
    expect('v');
    out.x = r.Number<float>();
    out.y = r.Number<float>();
    out.z = r.Number<float>();
  } else if constexpr (IsVector<T>::value) {
    expect('a');
    if (r.Text() != TypeNameOf<typename T::value_type>()) r.Fail(path, "list of another type");
    const uint32_t count = r.Number<uint32_t>();
    T items;
    for (uint32_t i = 0; i < count; ++i) {
      FieldPath child{path, {}, static_cast<long>(i)};
      typename T::value_type item{};
      Read(r, item, &child);
      items.push_back(std::move(item));
    }
    out = std::move(items);
  } else if constexpr (Record<T>) {
    expect('o');
    if (r.Text() != T::TypeName) r.Fail(path, "record of another type");
    const uint32_t count = r.Number<uint32_t>();
    for (uint32_t i = 0; i < count; ++i) {
      const std::string_view name = r.Text();
      bool known = false;
      ForEachField<T>([&](const auto& field) {
        if (known || field.name != name) return;
        known = true;
        FieldPath child{path, field.name};
        auto& member = out.*(field.member);
        using M = std::decay_t<decltype(member)>;
        if constexpr (IsOptional<M>::value) {
          typename M::value_type value{};
          Read(r, value, &child);
          member = std::move(value);
        } else {
          Read(r, member, &child);
        }
      });
      if (!known) r.Skip();
    }
  } else {
    static_assert(sizeof(T) == 0, "type cannot be read from binary form");
  }
}

}  // namespace binary_detail

template <Record T>
std::string WriteBinary(const T& value) {
  binary_detail::Writer w;
  w.Raw(binary_detail::kMagic);
  binary_detail::Write(w, value);
  return w.Take();
}

// Throws SerializationError for data that is not this form of a T.
template <Record T>
T ReadBinary(std::string_view data) {
  if (data.substr(0, binary_detail::kMagic.size()) != binary_detail::kMagic) {
    throw SerializationError("not an object in binary form");
  }
  binary_detail::Reader r(data.substr(binary_detail::kMagic.size()));
  T out{};
  binary_detail::Read(r, out, nullptr);
  if (!r.AtEnd()) r.Fail(nullptr, "data after the object");
  return out;
}

// Standard Base64 (RFC 4648 alphabet, with padding).
std::string Base64Encode(std::string_view bytes);
// Throws SerializationError for text that is not Base64.
std::string Base64Decode(std::string_view text);

}  // namespace engine
