// Recorded input: every event a run received, with the frame it arrived in, as plain text
// one event a line (the README shows the form). Reading it back gives the same events, so
// a replay at the same frames with fixed frame times gives the same run.
#pragma once

#include <chrono>
#include <cstdint>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

struct RecordedEvent {
  int64_t frame = 0;
  InputEvent event;
  friend bool operator==(const RecordedEvent&, const RecordedEvent&) = default;
};

struct InputRecording {
  static constexpr int kVersion = 1;

  std::optional<std::chrono::system_clock::time_point> start;  // the wall clock at frame 0
  std::optional<glm::ivec2> screen;   // the pixel size the positions were taken on
  std::optional<int> level;           // the level the run was started on, if any
  std::vector<RecordedEvent> events;  // in frame order
  std::optional<int64_t> end;         // the number of frames the run lasted

  // The frames a replay runs: the recorded length, or up to the last event.
  int64_t FramesToReplay() const;
};

// A recording that cannot be read; what() names the line.
class RecordingError : public std::runtime_error {
 public:
  RecordingError(int line, const std::string& message);
  int Line() const { return _line; }

 private:
  int _line;
};

// The header lines (format, start, screen, level) and one line per event, each ending in '\n'.
std::string FormatRecordingHeader(const InputRecording& recording);
std::string FormatRecordedEvent(int64_t frame, const InputEvent& event);
std::string FormatRecordingEnd(int64_t frames);

// Throws RecordingError on a broken line, an unknown event or frames out of order.
InputRecording ReadRecording(std::istream& in);

}  // namespace engine
