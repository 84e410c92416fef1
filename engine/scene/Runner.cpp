/*
 * Drives the program frame by frame: gathers input, passes it to the modules, runs the scene loop
 * with the modules' hooks inside it, then renders. Within a phase the modules run in list order,
 * and one phase ends for all of them before the next begins. A quit event only sets a flag that
 * Run reads between frames, so the current frame is still finished.
 */
#include "engine/scene/Runner.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/input/SdlInput.h"
#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"
#include "engine/scene/SceneLoop.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {
Runner* current = nullptr;
}

Runner::Runner(RunnerOptions options) : _options(std::move(options)) {
  if (current) Log::Warning("A second runner replaces the first");
  current = this;
}

Runner::~Runner() {
  // Scenes go first: their components still use the modules while they are destroyed.
  SceneLoop::ResetAll();
  while (!_modules.empty()) _modules.pop_back();
  if (current == this) current = nullptr;
}

Runner* Runner::Current() {
  return current;
}

void Runner::PushEvent(const InputEvent& event) {
  _injected.push_back(event);
}

void Runner::PumpEvents() {
  std::vector<InputEvent> events;
  if (SDL_WasInit(SDL_INIT_EVENTS)) {
    SDL_Event sdl;
    while (SDL_PollEvent(&sdl)) {
      std::optional<InputEvent> event = FromSdlEvent(sdl);
      if (!event) continue;
      // A replay stands in for the player, but closing the window still ends it.
      if (_source && event->kind != InputEventKind::Quit) continue;
      events.push_back(std::move(*event));
    }
  }
  if (_source) _source(_framesRun, events);
  for (InputEvent& event : _injected) events.push_back(std::move(event));
  // Emptied before the modules see the events, so one pushed from inside OnEvent is kept for the
  // next frame.
  _injected.clear();
  for (const InputEvent& event : events) {
    if (event.kind == InputEventKind::Quit) _quit = true;
    for (auto& m : _modules) m.module->OnEvent(event);
  }
}

void Runner::Frame(double seconds) {
  PumpEvents();
  for (auto& m : _modules) m.module->BeginFrame();
  SceneLoop::Frame(
      seconds,
      [this] {
        for (auto& m : _modules) m.module->AfterFixedStep();
      },
      [this] {
        for (auto& m : _modules) m.module->Update();
      });
  for (auto& m : _modules) m.module->Render();
  for (auto& m : _modules) m.module->EndFrame();
  ++_framesRun;
}

int Runner::Run() {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  // A negative frame count means no limit; 0 runs no frame at all.
  while (!_quit && (_options.frames < 0 || _framesRun < _options.frames)) {
    auto now = Clock::now();
    double seconds = std::chrono::duration<double>(now - last).count();
    last = now;
    // The first frame has no previous one to measure from.
    if (_framesRun == 0) seconds = 1.0 / 60.0;
    const bool fixed = _options.fixedFrameSeconds > 0.0;
    if (fixed) {
      seconds = _options.fixedFrameSeconds;
      // The wall clock moves by the same step as the frame, before the frame runs, so code reading
      // it sees matching time.
      WallClock::Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::duration<double>(seconds)));
    }
    Frame(seconds);
    int target = Time::TargetFrameRate();
    if (target > 0 && !(fixed && _options.headless)) {
      // Measured from the frame's start, so the work counts towards it: at a target of 50 the
      // frame ends 20 ms after `now`, and after 26 ms of work the sleep returns at once.
      auto frameEnd = now + std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(1.0 / target));
      std::this_thread::sleep_until(frameEnd);
    }
  }
  return 0;
}

}  // namespace engine
