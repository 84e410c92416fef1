#include "engine/platform/JsonObjects.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <system_error>
#include <vector>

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
                ShortExcerpt(std::string_view(message).substr(open + 1, close - open - 1)) +
                message.substr(close);
    }
  }
  return message;
}

// Builds the document like the library's own reader, but turns every error it reports (a
// syntax error, a number beyond double range) into a SerializationError that says where.
// With a list to fill, it also notes every member named twice in one object, where the
// document keeps only the last.
class DomReader : public nlohmann::detail::json_sax_dom_parser<InJson> {
  using Base = nlohmann::detail::json_sax_dom_parser<InJson>;

 public:
  DomReader(InJson& root, std::string_view text, std::vector<std::string>* duplicates)
      : Base(root, true), _text(text), _duplicates(duplicates) {}

  bool start_object(std::size_t size) {
    Enter(true);
    return Base::start_object(size);
  }
  bool end_object() {
    Leave();
    return Base::end_object();
  }
  bool start_array(std::size_t size) {
    Enter(false);
    return Base::start_array(size);
  }
  bool end_array() {
    Leave();
    return Base::end_array();
  }
  bool key(std::string& name) {
    if (_duplicates) {
      Frame& frame = _frames.back();
      if (!frame.names.insert(name).second) {
        const std::string where = PathText();
        _duplicates->push_back((where.empty() ? "" : "at " + where + ": ") + "member \"" +
                               ShortExcerpt(name) +
                               "\" appears more than once (the last one counts)");
      }
      frame.key = name;
    }
    return Base::key(name);
  }
  bool null() {
    Scalar();
    return Base::null();
  }
  bool boolean(bool value) {
    Scalar();
    return Base::boolean(value);
  }
  bool number_integer(InJson::number_integer_t value) {
    Scalar();
    return Base::number_integer(value);
  }
  bool number_unsigned(InJson::number_unsigned_t value) {
    Scalar();
    return Base::number_unsigned(value);
  }
  bool number_float(InJson::number_float_t value, const std::string& text) {
    Scalar();
    return Base::number_float(value, text);
  }
  bool string(std::string& value) {
    Scalar();
    return Base::string(value);
  }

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

  // One open object or array, for naming where a duplicate stands.
  struct Frame {
    bool object = false;
    std::string key;  // the member being read, in an object
    long index = -1;  // the element being read, in an array
    std::set<std::string, std::less<>> names;
  };

  void Enter(bool object) {
    if (!_duplicates) return;
    Scalar();  // the new container is one value of the one around it
    _frames.push_back(Frame{object, {}, -1, {}});
  }
  void Leave() {
    if (_duplicates) _frames.pop_back();
  }
  void Scalar() {
    if (_duplicates && !_frames.empty() && !_frames.back().object) ++_frames.back().index;
  }
  // The path of the innermost open container ("LevelObjects[2]"); empty at the top.
  std::string PathText() const {
    std::string text;
    for (size_t i = 1; i < _frames.size(); ++i) {
      const Frame& parent = _frames[i - 1];
      if (parent.object) {
        if (!text.empty()) text += '.';
        text += ShortExcerpt(parent.key);
      } else {
        text += '[' + std::to_string(parent.index) + ']';
      }
    }
    return text;
  }

  std::string_view _text;
  std::vector<std::string>* _duplicates;
  std::vector<Frame> _frames;
};

// Edits (insert, delete, change or swap neighbouring letters) between two short names,
// letter case aside.
size_t Distance(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  const size_t width = b.size() + 1;
  std::vector<size_t> d((a.size() + 1) * width);
  auto at = [&](size_t i, size_t j) -> size_t& { return d[i * width + j]; };
  for (size_t i = 0; i <= a.size(); ++i) at(i, 0) = i;
  for (size_t j = 0; j <= b.size(); ++j) at(0, j) = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      const bool same = lower(a[i - 1]) == lower(b[j - 1]);
      at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + (same ? 0 : 1)});
      if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) &&
          lower(a[i - 2]) == lower(b[j - 1])) {
        at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
      }
    }
  }
  return at(a.size(), b.size());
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

InJson Parse(std::string_view text, std::vector<std::string>* duplicates) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    throw SerializationError("empty text");
  }
  InJson root;
  DomReader reader(root, text, duplicates);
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

std::string UnknownMember(const Path* path, std::string_view name,
                          const std::vector<std::string_view>& known) {
  std::string finding = (path ? "at " + FieldPathText(path) + ": " : "") + "unknown member \"" +
                        ShortExcerpt(name) + "\"";
  // A slip of a letter or two is a misspelling worth naming; long names are nobody's typo.
  if (name.size() > 64) return finding;
  std::string_view best;
  size_t bestDistance = 3;
  for (std::string_view candidate : known) {
    const size_t d = Distance(name, candidate);
    if (d < bestDistance && d * 3 <= candidate.size()) {
      best = candidate;
      bestDistance = d;
    }
  }
  if (!best.empty()) finding += " (did you mean \"" + std::string(best) + "\"?)";
  return finding;
}

std::string NullMember(const Path* path) {
  return "at " + FieldPathText(path) + ": null, which reads as if the member were absent";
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
