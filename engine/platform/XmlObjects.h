// XML text of records and lists in the standard object form that stored progress data uses:
//
//   <?xml version="1.0" encoding="utf-16"?>
//   <ArrayOfLevelInfoItem xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="...">
//     <LevelInfoItem>
//       <LevelNumber>1</LevelNumber>
//       <State>Current</State>
//       ...
//
// The root is named after the type ("ArrayOf" + item type for a list), each field is a child
// element in declaration order, list items are elements named after the item type ("string",
// "int", a record's TypeName), enumerations are written by member name, absent optionals are
// left out. The declaration names utf-16 because the form was defined for in-memory text; the
// text itself is UTF-8 here, and that is what the reader expects.
#pragma once

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "engine/platform/ObjectFields.h"

namespace engine {

namespace xml_detail {

std::string FloatText(double value, bool single);
std::string Save(const pugi::xml_document& doc);
void Load(pugi::xml_document& doc, std::string_view text);
[[noreturn]] void Fail(const FieldPath* path, std::string_view expected, std::string_view found);
std::string_view Trimmed(std::string_view text);
bool IsNil(pugi::xml_node node);

template <class T>
void WriteText(pugi::xml_node node, const std::string& text) {
  // An empty value is an empty element (<GoalText />).
  if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(text.c_str());
}

template <class T>
void Write(pugi::xml_node node, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    WriteText<T>(node, value ? "true" : "false");
  } else if constexpr (std::is_same_v<T, std::string>) {
    WriteText<T>(node, value);
  } else if constexpr (std::is_floating_point_v<T>) {
    WriteText<T>(node, FloatText(value, std::is_same_v<T, float>));
  } else if constexpr (std::is_integral_v<T>) {
    WriteText<T>(node, std::to_string(value));
  } else if constexpr (std::is_enum_v<T>) {
    if constexpr (NamedEnum<T>) {
      if (auto name = EnumName(value)) return WriteText<T>(node, std::string(*name));
    }
    WriteText<T>(node, std::to_string(static_cast<int64_t>(value)));
  } else if constexpr (std::is_same_v<T, glm::vec3>) {
    Write(node.append_child("x"), value.x);
    Write(node.append_child("y"), value.y);
    Write(node.append_child("z"), value.z);
  } else if constexpr (IsVector<T>::value) {
    const std::string itemName = TypeNameOf<typename T::value_type>();
    for (const auto& item : value) Write(node.append_child(itemName.c_str()), item);
  } else if constexpr (Record<T>) {
    ForEachField<T>([&](const auto& field) {
      const auto& member = value.*(field.member);
      using M = std::decay_t<decltype(member)>;
      const std::string name(field.name);
      if constexpr (IsOptional<M>::value) {
        if (member) Write(node.append_child(name.c_str()), *member);
      } else {
        Write(node.append_child(name.c_str()), member);
      }
    });
  } else {
    static_assert(sizeof(T) == 0, "type cannot be written as XML");
  }
}

template <class N>
N ParseNumber(std::string_view text, const FieldPath* path, std::string_view expected) {
  N value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) Fail(path, expected, text);
  return value;
}

template <class T>
void Read(pugi::xml_node node, T& out, const FieldPath* path) {
  if (IsNil(node)) return;
  if constexpr (std::is_same_v<T, std::string>) {
    out = node.text().get();
  } else if constexpr (std::is_same_v<T, bool>) {
    auto text = Trimmed(node.text().get());
    if (text == "true" || text == "1") {
      out = true;
    } else if (text == "false" || text == "0") {
      out = false;
    } else {
      Fail(path, "true or false", text);
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    auto text = Trimmed(node.text().get());
    if (text == "INF") {
      out = INFINITY;
    } else if (text == "-INF") {
      out = -INFINITY;
    } else if (text == "NaN") {
      out = NAN;
    } else {
      out = ParseNumber<T>(text, path, "a number");
    }
  } else if constexpr (std::is_integral_v<T>) {
    out = ParseNumber<T>(Trimmed(node.text().get()), path, "an integer");
  } else if constexpr (std::is_enum_v<T>) {
    auto text = Trimmed(node.text().get());
    if constexpr (NamedEnum<T>) {
      if (auto value = EnumFromName<T>(text)) {
        out = *value;
        return;
      }
      Fail(path, "a member name", text);
    } else {
      out = static_cast<T>(ParseNumber<std::underlying_type_t<T>>(text, path, "an integer"));
    }
  } else if constexpr (std::is_same_v<T, glm::vec3>) {
    const char* names[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
      FieldPath child{path, names[i]};
      if (auto element = node.child(names[i])) Read(element, out[i], &child);
    }
  } else if constexpr (IsOptional<T>::value) {
    typename T::value_type value{};
    Read(node, value, path);
    out = std::move(value);
  } else if constexpr (IsVector<T>::value) {
    const std::string itemName = TypeNameOf<typename T::value_type>();
    T items;
    long index = 0;
    for (auto element : node.children(itemName.c_str())) {
      FieldPath child{path, {}, index++};
      typename T::value_type item{};
      Read(element, item, &child);
      items.push_back(std::move(item));
    }
    out = std::move(items);
  } else if constexpr (Record<T>) {
    ForEachField<T>([&](const auto& field) {
      const std::string name(field.name);
      if (auto element = node.child(name.c_str())) {
        FieldPath child{path, field.name};
        Read(element, out.*(field.member), &child);
      }
    });
  } else {
    static_assert(sizeof(T) == 0, "type cannot be read from XML");
  }
}

}  // namespace xml_detail

template <class T>
std::string WriteXml(const T& value) {
  pugi::xml_document doc;
  auto declaration = doc.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "utf-16";
  auto root = doc.append_child(TypeNameOf<T>().c_str());
  root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
  xml_detail::Write(root, value);
  return xml_detail::Save(doc);
}

// Throws SerializationError for text that is not XML, whose root is not named after T, or
// whose values do not fit their fields.
template <class T>
T ReadXml(std::string_view text) {
  pugi::xml_document doc;
  xml_detail::Load(doc, text);
  auto root = doc.document_element();
  const std::string expected = TypeNameOf<T>();
  if (expected != root.name()) {
    throw SerializationError("expected root element <" + expected + ">, found <" +
                             std::string(root.name()) + ">");
  }
  T out{};
  xml_detail::Read(root, out, nullptr);
  return out;
}

}  // namespace engine
