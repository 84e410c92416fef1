#include "engine/scene/Runner.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/platform/Log.h"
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

void Runner::PushEvent(const SDL_Event& event) {
  _injected.push_back(std::make_unique<SDL_Event>(event));
}

void Runner::PumpEvents() {
  if (SDL_WasInit(SDL_INIT_EVENTS)) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) _quit = true;
      for (auto& m : _modules) m.module->OnEvent(event);
    }
  }
  std::vector<std::unique_ptr<SDL_Event>> injected;
  injected.swap(_injected);
  for (auto& event : injected) {
    if (event->type == SDL_QUIT) _quit = true;
    for (auto& m : _modules) m.module->OnEvent(*event);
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
  while (!_quit && (_options.frames < 0 || _framesRun < _options.frames)) {
    auto now = Clock::now();
    double seconds = std::chrono::duration<double>(now - last).count();
    last = now;
    // The first frame has no previous one to measure from.
    if (_framesRun == 0) seconds = 1.0 / 60.0;
    Frame(seconds);
    int target = Time::TargetFrameRate();
    if (target > 0) {
      auto frameEnd = now + std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(1.0 / target));
      std::this_thread::sleep_until(frameEnd);
    }
  }
  return 0;
}

}  // namespace engine
