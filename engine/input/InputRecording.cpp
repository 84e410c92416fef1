/*
 * Converts recordings between InputEvent values and lines of text, one event per line with its
 * frame number first. The Format functions each return finished lines, so a recorder can append
 * them while the game runs. ReadRecording takes a stream line by line, splits each line into words
 * and lets a LineReader check them; ParseEvent then builds the event. The first complaint throws a
 * RecordingError with the line number, so a caller gets a whole recording or none. A change to the
 * written form has to be made on both sides.
 */
#include "engine/input/InputRecording.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace engine {
namespace {

using Clock = std::chrono::system_clock;
constexpr std::string_view kMagic = "mechanova-input";

// Splits at runs of spaces and tabs, so there are no empty words. The words are views into the
// line and are valid only as long as it lives unchanged.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t from = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > from) words.push_back(line.substr(from, i - from));
  }
  return words;
}

std::string Number(float v) {
  char buffer[32];
  // Without a precision, to_chars writes the shortest digits that read back as the same float,
  // whatever the locale: 0.1f becomes "0.1". A replay thus gets exactly the recorded positions.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, end);
}

std::string Position(glm::vec2 p) {
  return Number(p.x) + " " + Number(p.y);
}

// Text goes as printable ASCII: spaces, '%' and every byte outside it as %HH.
std::string EscapeText(std::string_view text) {
  std::string out;
  // As unsigned char, bytes from 0x80 up stay positive and print as two digits. "a b%" becomes
  // "a%20b%25", one word for Words to find, and a line break becomes %0A and cannot end the line
  // early.
  for (unsigned char c : text) {
    if (c > 0x20 && c < 0x7f && c != '%') {
      out += static_cast<char>(c);
    } else {
      // Holds '%', two digits and the closing zero.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string_view PhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return "began";
    case TouchPhase::Moved:
    // The form has four phase words. InputModule handles Moved and Stationary alike, so one word
    // serves for both.
    case TouchPhase::Stationary:
      return "moved";
    case TouchPhase::Ended:
      return "ended";
    case TouchPhase::Canceled:
      return "canceled";
  }
  return "moved";
}

std::string FormatTime(Clock::time_point t) {
  // floor rounds down for times before 1970 too, where a plain cast would round toward zero. One
  // millisecond before 1970 becomes 1969-12-31 and 23:59:59.999, and the time of day is never
  // negative.
  const auto ms = std::chrono::floor<std::chrono::milliseconds>(t);
  const auto day = std::chrono::floor<std::chrono::days>(ms);
  const std::chrono::year_month_day date(day);
  const std::chrono::hh_mm_ss time(ms - day);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ",
                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()),
                static_cast<int>(time.subseconds().count()));
  return buffer;
}

// Reads one line's words, naming the line in every complaint.
class LineReader {
 public:
  LineReader(int line, std::vector<std::string_view> words) : _line(line), _words(words) {}

  // Being noreturn, it lets a function such as DownOrUp end in Fail without returning a value.
  [[noreturn]] void Fail(const std::string& message) const { throw RecordingError(_line, message); }

  size_t Count() const { return _words.size(); }
  std::string_view Word(size_t i) const { return _words.at(i); }

  // Called before the words are read by index. The form is quoted in the error, so it should match
  // what the Format functions write.
  void Expect(size_t count, std::string_view form) const {
    if (_words.size() != count) Fail("expected \"" + std::string(form) + "\"");
  }

  template <class T>
  T Integer(size_t i, std::string_view what, T min, T max) const {
    std::string_view w = _words.at(i);
    T v{};
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // The whole word has to be used up: "12x" and "4.5" stop early and are refused, as is "+5",
    // since from_chars takes no plus sign. A number too large for T sets ec.
    if (ec != std::errc() || end != w.data() + w.size() || v < min || v > max) {
      Fail(std::string(what) + " \"" + Short(w) + "\" is not a whole number from " +
           std::to_string(min) + " to " + std::to_string(max));
    }
    return v;
  }

  float Real(size_t i, std::string_view what) const {
    std::string_view w = _words.at(i);
    float v = 0.0f;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // from_chars also reads "inf" and "nan" as numbers, so isfinite has to keep them out of the
    // positions.
    if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v)) {
      Fail(std::string(what) + " \"" + Short(w) + "\" is not a number");
    }
    return v;
  }

  glm::vec2 Point(size_t i) const { return {Real(i, "x"), Real(i + 1, "y")}; }

  bool DownOrUp(size_t i) const {
    if (_words.at(i) == "down") return true;
    if (_words.at(i) == "up") return false;
    Fail("expected down or up, not \"" + Short(_words.at(i)) + "\"");
  }

  // A word quoted back in an error: enough to find it, never a whole damaged line.
  static std::string Short(std::string_view w) {
    return w.size() <= 24 ? std::string(w) : std::string(w.substr(0, 24)) + "...";
  }

 private:
  int _line;
  std::vector<std::string_view> _words;
};

std::string UnescapeText(const LineReader& r, std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    unsigned value = 0;
    // The length check comes first, so that a text ending in "%4" does not make from_chars read
    // past its end.
    auto [end, ec] = i + 3 <= text.size()
                         ? std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16)
                         : std::from_chars_result{nullptr, std::errc::invalid_argument};
    // from_chars accepts a single digit, so for "%4G" it stops after the 4 without an error; only
    // comparing the end shows that a digit is missing.
    if (ec != std::errc() || end != text.data() + i + 3) r.Fail("a broken %HH escape in text");
    out += static_cast<char>(value);
    // Skips the two digits; the loop's own step passes the '%'.
    i += 2;
  }
  return out;
}

Clock::time_point ParseTime(const LineReader& r, std::string_view w) {
  int y = 0;
  unsigned mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
  char tail[8] = {};
  const std::string text(w);
  // The tail takes what follows the milliseconds and has to be exactly "Z", so a time with
  // anything after it is refused.
  int n = std::sscanf(text.c_str(), "%4d-%2u-%2uT%2u:%2u:%2u.%3u%7s", &y, &mo, &d, &h, &mi, &s, &ms,
                      tail);
  if (n != 8) {
    ms = 0;
    // Second try, for a time without a fraction such as 12:00:00Z. It has one field less, so
    // adding 1 lets the check below ask for 8 in both cases.
    n = std::sscanf(text.c_str(), "%4d-%2u-%2uT%2u:%2u:%2u%7s", &y, &mo, &d, &h, &mi, &s, tail) + 1;
  }
  const std::chrono::year_month_day date{std::chrono::year(y), std::chrono::month(mo),
                                         std::chrono::day(d)};
  // ok() refuses dates such as February 30. Second 60 is let through for leap seconds and carries
  // over in the sum: 23:59:60 becomes 00:00:00 of the next day.
  if (n != 8 || std::string_view(tail) != "Z" || !date.ok() || h > 23 || mi > 59 || s > 60) {
    r.Fail("start \"" + LineReader::Short(w) + "\" is not a UTC time like 2026-06-01T12:00:00Z");
  }
  return std::chrono::sys_days(date) + std::chrono::hours(h) + std::chrono::minutes(mi) +
         std::chrono::seconds(s) + std::chrono::milliseconds(ms);
}

// Word 0 is the frame, which ReadRecording has already read, and word 1 selects the form. Only the
// fields of that kind are set; the others keep InputEvent's defaults. The caller has to make sure
// that there are at least two words.
InputEvent ParseEvent(const LineReader& r) {
  InputEvent e;
  std::string_view kind = r.Word(1);
  if (kind == "touch") {
    r.Expect(6, "FRAME touch ID began|moved|ended|canceled X Y");
    e.kind = InputEventKind::Touch;
    // The lowest value is left out because InputModule uses it as the mouse's finger id; a
    // recorded finger must not pass for the mouse.
    e.touchId = r.Integer<int64_t>(2, "touch id", INT64_MIN + 1, INT64_MAX);
    std::string_view phase = r.Word(3);
    if (phase == "began") {
      e.phase = TouchPhase::Began;
    } else if (phase == "moved") {
      e.phase = TouchPhase::Moved;
    } else if (phase == "ended") {
      e.phase = TouchPhase::Ended;
    } else if (phase == "canceled") {
      e.phase = TouchPhase::Canceled;
    } else {
      r.Fail("unknown touch phase \"" + LineReader::Short(phase) + "\"");
    }
    e.position = r.Point(4);
  } else if (kind == "pointer") {
    r.Expect(4, "FRAME pointer X Y");
    e.kind = InputEventKind::PointerMove;
    e.position = r.Point(2);
  } else if (kind == "button") {
    r.Expect(6, "FRAME button 0|1|2 down|up X Y");
    e.kind = InputEventKind::MouseButton;
    e.button = r.Integer<int>(2, "button", 0, 2);
    e.down = r.DownOrUp(3);
    e.position = r.Point(4);
  } else if (kind == "wheel") {
    r.Expect(4, "FRAME wheel DX DY");
    e.kind = InputEventKind::MouseWheel;
    e.wheel = {r.Integer<int>(2, "wheel x", -10000, 10000),
               r.Integer<int>(3, "wheel y", -10000, 10000)};
  } else if (kind == "key") {
    // Flags may follow the name, so the count has only a lower limit here.
    if (r.Count() < 4)
      r.Fail("expected \"FRAME key down|up NAME [shift] [ctrl] [alt] [gui] [repeat]\"");
    e.kind = InputEventKind::Key;
    e.down = r.DownOrUp(2);
    std::optional<KeyCode> key = KeyFromName(r.Word(3));
    if (!key) r.Fail("unknown key \"" + LineReader::Short(r.Word(3)) + "\"");
    e.key = *key;
    // The flags may come in any order, and naming one twice changes nothing.
    for (size_t i = 4; i < r.Count(); ++i) {
      std::string_view w = r.Word(i);
      if (w == "shift") {
        e.modifiers |= kModShift;
      } else if (w == "ctrl") {
        e.modifiers |= kModControl;
      } else if (w == "alt") {
        e.modifiers |= kModAlt;
      } else if (w == "gui") {
        e.modifiers |= kModGui;
      } else if (w == "repeat") {
        e.repeat = true;
      } else {
        r.Fail("unknown key flag \"" + LineReader::Short(w) + "\"");
      }
    }
  } else if (kind == "text") {
    r.Expect(3, "FRAME text TEXT");
    e.kind = InputEventKind::Text;
    e.text = UnescapeText(r, r.Word(2));
  } else if (kind == "window") {
    r.Expect(4, "FRAME window WIDTH HEIGHT");
    e.kind = InputEventKind::WindowSize;
    e.size = {r.Integer<int>(2, "width", 1, 65535), r.Integer<int>(3, "height", 1, 65535)};
  } else if (kind == "focus-lost") {
    r.Expect(2, "FRAME focus-lost");
    e.kind = InputEventKind::FocusLost;
  } else if (kind == "quit") {
    r.Expect(2, "FRAME quit");
    e.kind = InputEventKind::Quit;
  } else {
    r.Fail("unknown event \"" + LineReader::Short(kind) + "\"");
  }
  return e;
}

}  // namespace

RecordingError::RecordingError(int line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message), _line(line) {}

// Without an end line, as after a crash, the run goes on through the frame of the last event: an
// event in frame 41 gives 42 frames, because frames count from 0.
int64_t InputRecording::FramesToReplay() const {
  if (end) return *end;
  return events.empty() ? 0 : events.back().frame + 1;
}

// Values that are not set get no line, and ReadRecording then leaves them unset too.
std::string FormatRecordingHeader(const InputRecording& recording) {
  std::string out = std::string(kMagic) + " " + std::to_string(InputRecording::kVersion) + "\n";
  if (recording.start) out += "start " + FormatTime(*recording.start) + "\n";
  if (recording.screen) {
    out += "screen " + std::to_string(recording.screen->x) + " " +
           std::to_string(recording.screen->y) + "\n";
  }
  if (recording.level) out += "level " + std::to_string(*recording.level) + "\n";
  return out;
}

// Writes only the fields that belong to the kind. The words and their order have to match
// ParseEvent.
std::string FormatRecordedEvent(int64_t frame, const InputEvent& e) {
  std::string out = std::to_string(frame) + " ";
  switch (e.kind) {
    case InputEventKind::Touch:
      out += "touch " + std::to_string(e.touchId) + " " + std::string(PhaseName(e.phase)) + " " +
             Position(e.position);
      break;
    case InputEventKind::PointerMove:
      out += "pointer " + Position(e.position);
      break;
    case InputEventKind::MouseButton:
      out += "button " + std::to_string(e.button) + (e.down ? " down " : " up ") +
             Position(e.position);
      break;
    case InputEventKind::MouseWheel:
      out += "wheel " + std::to_string(e.wheel.x) + " " + std::to_string(e.wheel.y);
      break;
    case InputEventKind::Key:
      out += std::string("key ") + (e.down ? "down " : "up ") + std::string(KeyName(e.key));
      if (e.modifiers & kModShift) out += " shift";
      if (e.modifiers & kModControl) out += " ctrl";
      if (e.modifiers & kModAlt) out += " alt";
      if (e.modifiers & kModGui) out += " gui";
      if (e.repeat) out += " repeat";
      break;
    case InputEventKind::Text:
      out += "text " + EscapeText(e.text);
      break;
    case InputEventKind::WindowSize:
      out += "window " + std::to_string(e.size.x) + " " + std::to_string(e.size.y);
      break;
    case InputEventKind::FocusLost:
      out += "focus-lost";
      break;
    case InputEventKind::Quit:
      out += "quit";
      break;
  }
  return out + "\n";
}

std::string FormatRecordingEnd(int64_t frames) {
  return "end " + std::to_string(frames) + "\n";
}

InputRecording ReadRecording(std::istream& in) {
  InputRecording recording;
  bool sawMagic = false;
  int number = 0;
  std::string line;
  while (std::getline(in, line)) {
    // Blank lines and comments are counted too, so the number in an error is the one an editor
    // shows.
    ++number;
    // getline leaves the '\r' of a Windows line ending, which would otherwise stick to the last
    // word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string_view> words = Words(line);
    if (words.empty() || words[0].starts_with('#')) continue;
    LineReader r(number, words);
    // The first line that is neither blank nor a comment has to name the form and its version,
    // before anything else is interpreted.
    if (!sawMagic) {
      if (words[0] != kMagic)
        r.Fail("not an input recording (it starts with \"mechanova-input 1\")");
      r.Expect(2, "mechanova-input 1");
      int version = r.Integer<int>(1, "version", 1, 1 << 30);
      // An older version is accepted and read by the same rules below.
      if (version > InputRecording::kVersion) {
        r.Fail("version " + std::to_string(version) + " is newer than this game reads (" +
               std::to_string(InputRecording::kVersion) + ")");
      }
      sawMagic = true;
      continue;
    }
    // Also catches a second end line.
    if (recording.end) r.Fail("nothing may follow the end line");
    std::string_view head = words[0];
    if (head == "start" || head == "screen" || head == "level") {
      if (!recording.events.empty()) r.Fail(std::string(head) + " belongs before the first event");
      if (head == "start") {
        r.Expect(2, "start YYYY-MM-DDTHH:MM:SS.mmmZ");
        if (recording.start) r.Fail("a second start line");
        recording.start = ParseTime(r, words[1]);
      } else if (head == "screen") {
        r.Expect(3, "screen WIDTH HEIGHT");
        if (recording.screen) r.Fail("a second screen line");
        recording.screen =
            glm::ivec2(r.Integer<int>(1, "width", 1, 65535), r.Integer<int>(2, "height", 1, 65535));
      } else {
        r.Expect(2, "level N");
        if (recording.level) r.Fail("a second level line");
        recording.level = r.Integer<int>(1, "level", 0, 1000000);
      }
      continue;
    }
    if (head == "end") {
      r.Expect(2, "end FRAMES");
      // The end must cover the last event: with one in frame 41, the count has to be at least 42.
      const int64_t last = recording.events.empty() ? 0 : recording.events.back().frame + 1;
      recording.end = r.Integer<int64_t>(1, "frame count", last, INT64_MAX);
      continue;
    }
    if (words.size() < 2) r.Fail("expected \"FRAME EVENT ...\"");
    const int64_t earliest = recording.events.empty() ? 0 : recording.events.back().frame;
    RecordedEvent recorded;
    // A word that cannot be a frame number is reported as an unknown line. A minus sign passes, so
    // that "-3" gets the error about the allowed range instead.
    if (head[0] != '-' && (head[0] < '0' || head[0] > '9')) {
      r.Fail("unknown line \"" + LineReader::Short(head) + "\"");
    }
    // The largest value is left out so that adding 1 to a frame, here and in FramesToReplay,
    // cannot overflow.
    recorded.frame = r.Integer<int64_t>(0, "frame", 0, INT64_MAX - 1);
    // Equal frames are fine, since a frame can have several events, and they keep their order. A
    // step back is refused because InputReplay stops at the first event of a later frame.
    if (recorded.frame < earliest) {
      r.Fail("frame " + std::to_string(recorded.frame) + " comes after frame " +
             std::to_string(earliest));
    }
    recorded.event = ParseEvent(r);
    recording.events.push_back(std::move(recorded));
  }
  // Reached when each line was blank or a comment, or when there were none; the number is then 0.
  if (!sawMagic) throw RecordingError(number, "not an input recording (it is empty)");
  return recording;
}

}  // namespace engine
