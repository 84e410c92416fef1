#include "engine/platform/XmlObjects.h"

#include <sstream>

namespace engine::xml_detail {

std::string FloatText(double value, bool single) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  char buffer[32];
  auto result = single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value))
                       : std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string Save(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  std::string raw = out.str();
  while (!raw.empty() && raw.back() == '\n') raw.pop_back();
  // A raw carriage return would come back as a line feed (XML ends lines that way), so one in
  // a value is written as a character reference. The layout itself uses line feeds only, and
  // attribute values are already escaped, so every raw one left stands in a text.
  std::string text;
  text.reserve(raw.size());
  for (char c : raw) {
    if (c == '\r') {
      text += "&#xD;";
    } else {
      text += c;
    }
  }
  return text;
}

void Load(pugi::xml_document& doc, std::string_view text) {
  auto result =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
                      pugi::encoding_utf8);
  if (!result) {
    throw SerializationError("XML error at " +
                             LineAndColumn(text, static_cast<size_t>(result.offset)) + ": " +
                             result.description());
  }
  if (!doc.document_element()) throw SerializationError("XML text has no root element");
}

void Fail(const FieldPath* path, std::string_view expected, std::string_view found) {
  std::string where = path ? "at " + FieldPathText(path) + ": " : "";
  throw SerializationError(where + "expected " + std::string(expected) + ", found \"" +
                           std::string(found) + "\"");
}

std::string_view Trimmed(std::string_view text) {
  auto begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return {};
  auto end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

bool IsNil(pugi::xml_node node) {
  auto nil = node.attribute("xsi:nil");
  return nil && std::string_view(nil.value()) == "true";
}

}  // namespace engine::xml_detail
