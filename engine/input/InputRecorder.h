// Recording and replaying a run's input (InputRecording.h holds the form):
//   runner.AddModule(InputRecorder::Open(path, runner));   // every event, as it arrives
//   runner.ReplaceLiveInput(InputReplay(recording));       // those events at the same frames
#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "engine/input/InputRecording.h"
#include "engine/scene/Runner.h"

namespace engine {

class InputRecorder : public EngineModule {
 public:
  // Starts the file with the header (the wall clock now, the screen size, `level` if given);
  // null, with `error` set, when the file cannot be written.
  static std::unique_ptr<InputRecorder> Open(const std::string& path, Runner& runner,
                                             std::optional<int> level, std::string& error);
  // Writes the end line: how many frames the run lasted.
  ~InputRecorder() override;

  void OnEvent(const InputEvent& event) override;
  // A crash loses at most the frame it happened in.
  void EndFrame() override;

 private:
  InputRecorder(std::ofstream out, Runner& runner);

  std::ofstream _out;
  Runner& _runner;
  bool _unflushed = false;
};

// The runner's input source for a replay: each recorded event in the frame it arrived in.
class InputReplay {
 public:
  explicit InputReplay(std::shared_ptr<const InputRecording> recording)
      : _recording(std::move(recording)) {}
  void operator()(int64_t frame, std::vector<InputEvent>& events);

 private:
  std::shared_ptr<const InputRecording> _recording;
  size_t _next = 0;
};

}  // namespace engine
