#include "engine/platform/JsonObjects.h"

#include <charconv>
#include <system_error>

namespace engine::json_detail {
namespace {

// Both conversions are the locale-independent ones: under a comma locale strtod would stop
// at the dot and turn 1.5 into 1.
double ShortestAsDouble(float value) {
  char buffer[32];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double number = 0;
  std::from_chars(buffer, written.ptr, number);
  return number;
}

// A long token (a 10,000-digit number, a megabyte of string) is quoted by its start only.
std::string Excerpt(std::string_view token) {
  constexpr size_t kLimit = 24;
  if (token.size() <= kLimit) return std::string(token);
  return std::string(token.substr(0, kLimit)) + "...";
}

// The library's message without its "[json.exception.x.n] " prefix, with the token it quotes
// ("last read: '...'", "parsing '...'") cut short.
std::string LibraryMessage(const nlohmann::detail::exception& e) {
  std::string message = e.what();
  if (auto end = message.find("] ");
      message.rfind("[json.exception", 0) == 0 && end != message.npos) {
    message.erase(0, end + 2);
  }
  if (auto open = message.find('\''); open != message.npos) {
    auto close = message.rfind('\'');
    if (close > open) {
      message = message.substr(0, open + 1) +
                Excerpt(std::string_view(message).substr(open + 1, close - open - 1)) +
                message.substr(close);
    }
  }
  return message;
}

// Builds the document like the library's own reader, but turns every error it reports (a
// syntax error, a number beyond double range) into a SerializationError that says where.
class DomReader : public nlohmann::detail::json_sax_dom_parser<InJson> {
 public:
  DomReader(InJson& root, std::string_view text)
      : json_sax_dom_parser<InJson>(root, true), _text(text) {}

  bool parse_error(std::size_t position, const std::string& lastToken,
                   const nlohmann::detail::exception& e) {
    if (dynamic_cast<const nlohmann::detail::parse_error*>(&e)) {
      throw SerializationError(LibraryMessage(e));  // already names the line and column
    }
    // The position is just past the token; point at its start.
    if (lastToken.size() <= position) position -= lastToken.size();
    throw SerializationError(Where(position) + ": " + LibraryMessage(e));
  }

 private:
  std::string Where(std::size_t position) const {
    return "parse error at " + LineAndColumn(_text, position);
  }

  std::string_view _text;
};

const char* TypeWord(const InJson& value) {
  switch (value.type()) {
    case InJson::value_t::null:
      return "null";
    case InJson::value_t::object:
      return "an object";
    case InJson::value_t::array:
      return "an array";
    case InJson::value_t::string:
      return "a string";
    case InJson::value_t::boolean:
      return "a boolean";
    case InJson::value_t::number_integer:
    case InJson::value_t::number_unsigned:
      return "an integer";
    case InJson::value_t::number_float:
      return "a number";
    default:
      return "an unexpected value";
  }
}

}  // namespace

double FloatToJsonNumber(float value) {
  return ShortestAsDouble(value);
}

float FloatFromJsonNumber(double number) {
  float nearest = static_cast<float>(number);
  if (!std::isfinite(nearest) || ShortestAsDouble(nearest) == number) return nearest;
  // Going through a double can round a short decimal onto a midpoint between two floats and
  // land on the wrong one; the neighbour whose text reads as this double is the one written.
  for (float candidate : {std::nextafter(nearest, -INFINITY), std::nextafter(nearest, INFINITY)}) {
    if (ShortestAsDouble(candidate) == number) return candidate;
  }
  return nearest;
}

void Fail(const Path* path, std::string_view expected, const InJson& found) {
  std::string where = path ? "at " + FieldPathText(path) + ": " : "";
  throw SerializationError(where + "expected " + std::string(expected) + ", found " +
                           TypeWord(found));
}

void FailRange(const Path* path) {
  throw SerializationError("at " + FieldPathText(path) + ": number out of range");
}

InJson Parse(std::string_view text) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    throw SerializationError("empty text");
  }
  InJson root;
  DomReader reader(root, text);
  try {
    InJson::sax_parse(text, &reader);
  } catch (const SerializationError&) {
    throw;
  } catch (const std::exception& e) {
    // Nothing from the library crosses this boundary.
    throw SerializationError(std::string("cannot read JSON: ") + e.what());
  }
  return root;
}

std::string Dump(const OutJson& json) {
  try {
    return json.dump();
  } catch (const nlohmann::detail::exception& e) {
    // A string that is not UTF-8 cannot be written as JSON text.
    throw SerializationError("cannot write JSON: " + LibraryMessage(e));
  }
}

}  // namespace engine::json_detail
