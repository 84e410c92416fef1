/*
 * Writes a run's events to a text file as they arrive and feeds a recording back frame by frame.
 * Both sides number frames by the runner's count, which is what puts an event back into its frame.
 */
#include "engine/input/InputRecorder.h"

#include <cerrno>
#include <cstring>

#include "engine/input/InputModule.h"
#include "engine/platform/WallClock.h"

namespace engine {

std::unique_ptr<InputRecorder> InputRecorder::Open(const std::string& path, Runner& runner,
                                                   std::optional<int> level, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  InputRecording header;
  header.start = WallClock::Now();
  header.screen = InputModule::ScreenSize();
  header.level = level;
  // Flushed at once, so the header is in the file before the first event.
  out << FormatRecordingHeader(header) << std::flush;
  // The constructor is private, so std::make_unique cannot call it.
  return std::unique_ptr<InputRecorder>(new InputRecorder(std::move(out), runner));
}

InputRecorder::InputRecorder(std::ofstream out, Runner& runner)
    : _out(std::move(out)), _runner(runner) {}

InputRecorder::~InputRecorder() {
  // The runner must still exist here, as its frame count goes into the end line.
  _out << FormatRecordingEnd(_runner.FramesRun()) << std::flush;
}

void InputRecorder::OnEvent(const InputEvent& event) {
  _out << FormatRecordedEvent(_runner.FramesRun(), event);
  _unflushed = true;
}

void InputRecorder::EndFrame() {
  if (!_unflushed) return;
  _out.flush();
  _unflushed = false;
}

void InputReplay::operator()(int64_t frame, std::vector<InputEvent>& events) {
  const auto& recorded = _recording->events;
  // Relies on frames that never decrease, which ReadRecording enforces. _next only moves forward,
  // so each event is handed out once.
  while (_next < recorded.size() && recorded[_next].frame <= frame) {
    events.push_back(recorded[_next].event);
    ++_next;
  }
}

}  // namespace engine
