// The frame loop: platform events -> modules' BeginFrame (input) -> the scene loop (physics,
// Update, routines, LateUpdate, destruction, loading) -> modules' Render -> EndFrame.
// The desktop program drives it from the wall clock; a test host steps it with a fixed
// frame time. The same code runs in both.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

// A platform service with a part in every frame (input, rendering, audio).
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void OnEvent(const InputEvent& /*event*/) {}
  virtual void BeginFrame() {}
  virtual void AfterFixedStep() {}
  // After the components' Update, with this frame's clocks (tweens run here).
  virtual void Update() {}
  virtual void Render() {}
  virtual void EndFrame() {}
};

struct RunnerOptions {
  bool headless = false;  // no window, no audio device
  int width = 1280;       // window or off-screen frame size in pixels
  int height = 720;
  std::string title = "Mechanova";
  int64_t frames = -1;  // stop after this many frames (-1: until quit)
  // When above 0, Run() advances every frame and the wall clock by exactly this much, as a
  // test host does, and a headless run does not wait for the frame rate.
  double fixedFrameSeconds = 0.0;
};

class Runner {
 public:
  explicit Runner(RunnerOptions options = {});
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // The runner of this process, if one exists.
  static Runner* Current();

  template <class T>
  T& AddModule(std::unique_ptr<T> module) {
    T& ref = *module;
    _modules.push_back({std::type_index(typeid(T)), std::move(module)});
    return ref;
  }
  template <class T>
  T* GetModule() const {
    for (const auto& m : _modules) {
      if (m.type == std::type_index(typeid(T))) return static_cast<T*>(m.module.get());
    }
    return nullptr;
  }

  // One frame of `seconds` (real time; game time is scaled from it).
  void Frame(double seconds);
  // Runs frames paced by the wall clock and the target frame rate until Quit() or the frame
  // limit. Returns the exit status.
  int Run();
  void Quit() { _quit = true; }
  bool QuitRequested() const { return _quit; }

  // Events queued here reach the modules at the start of the next frame, exactly as
  // platform events do (tests and tools inject touches and keys this way).
  void PushEvent(const InputEvent& event);

  // Replaces the live input (a replayed recording): before each frame, `source` gets the
  // frame's number and adds that frame's events. The platform's quit still arrives, so a
  // window can be closed; queued events (PushEvent) still reach the modules.
  using InputSource = std::function<void(int64_t frame, std::vector<InputEvent>& events)>;
  void ReplaceLiveInput(InputSource source) { _source = std::move(source); }

  const RunnerOptions& Options() const { return _options; }
  int64_t FramesRun() const { return _framesRun; }

 private:
  void PumpEvents();

  struct Entry {
    std::type_index type;
    std::unique_ptr<EngineModule> module;
  };
  RunnerOptions _options;
  std::vector<Entry> _modules;
  std::vector<InputEvent> _injected;
  InputSource _source;
  bool _quit = false;
  int64_t _framesRun = 0;
};

}  // namespace engine
