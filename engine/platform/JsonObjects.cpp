#include "engine/platform/JsonObjects.h"

#include <charconv>
#include <cstdlib>

namespace engine::json_detail {
namespace {

double ShortestAsDouble(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  *result.ptr = '\0';
  return std::strtod(buffer, nullptr);
}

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
  try {
    return InJson::parse(text);
  } catch (const InJson::parse_error& e) {
    // Keep the library's "parse error at line L, column C: ..." and drop its prefix.
    std::string message = e.what();
    if (auto end = message.find("] ");
        message.rfind("[json.exception", 0) == 0 && end != std::string::npos) {
      message.erase(0, end + 2);
    }
    throw SerializationError(message);
  }
}

}  // namespace engine::json_detail
