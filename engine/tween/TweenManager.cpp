#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Time.h"
#include "engine/tween/TweenState.h"

namespace engine {
namespace tween_detail {

Progress ProgressAt(const TweenState& state, double elapsed) {
  int64_t cycle = 0;
  double t = 1.0;
  bool finished = false;
  if (state.duration <= 0.0f) {
    cycle = state.loops < 0 ? 0 : state.loops - 1;
    finished = state.loops >= 0;
  } else {
    double cycles = std::max(0.0, elapsed) / state.duration;
    cycle = static_cast<int64_t>(std::floor(cycles));
    t = cycles - static_cast<double>(cycle);
    if (state.loops >= 0 && cycle >= state.loops) {
      cycle = state.loops - 1;
      t = 1.0;
      finished = true;
    }
  }
  bool forward = state.loopType == LoopType::Restart || cycle % 2 == 0;
  float fraction = static_cast<float>(forward ? t : 1.0 - t);
  return {fraction, finished};
}

float FinalFraction(const TweenState& state) {
  int64_t cycle = 0;
  if (state.loops >= 0) {
    cycle = state.loops - 1;
  } else if (state.duration > 0.0f) {
    cycle = static_cast<int64_t>(std::floor(std::max(0.0, state.elapsed) / state.duration));
  }
  bool forward = state.loopType == LoopType::Restart || cycle % 2 == 0;
  return forward ? 1.0f : 0.0f;
}

}  // namespace tween_detail

namespace {
// Ids never repeat in a process, so a handle kept from an earlier runner matches nothing.
uint64_t nextTweenId = 1;
}  // namespace

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

TweenManager* TweenManager::Current() {
  Runner* runner = Runner::Current();
  return runner ? runner->GetModule<TweenManager>() : nullptr;
}

Tween TweenManager::Add(std::unique_ptr<State> state) {
  state->id = nextTweenId++;
  state->createdFrame = Time::FrameCount();
  uint64_t id = state->id;
  _order.push_back(id);
  _tweens.emplace(id, std::move(state));
  return Tween(id);
}

// A tween whose objects are gone reads as ended at once; the next update drops it.
TweenManager::State* TweenManager::Find(uint64_t id) const {
  auto it = _tweens.find(id);
  if (it == _tweens.end() || !IsLive(*it->second)) return nullptr;
  return it->second.get();
}

bool TweenManager::IsLive(const State& state) {
  return !state.dead && state.ObjectsAlive();
}

size_t TweenManager::ActiveCount() const {
  return static_cast<size_t>(std::count_if(
      _tweens.begin(), _tweens.end(), [](const auto& entry) { return IsLive(*entry.second); }));
}

void TweenManager::Update() {
  float scaled = Time::DeltaTime();
  float real = Time::UnscaledDeltaTime();
  int64_t frame = Time::FrameCount();
  // Tweens made by callbacks during this pass wait for the next frame.
  std::vector<uint64_t> ids = _order;
  for (uint64_t id : ids) {
    auto it = _tweens.find(id);
    if (it != _tweens.end() && !it->second->dead) Step(*it->second, scaled, real, frame);
  }
  Sweep();
}

void TweenManager::Step(State& state, float scaledDelta, float realDelta, int64_t frame) {
  if (!state.ObjectsAlive()) {
    state.dead = true;
    return;
  }
  // The frame that made the tween had already passed its time.
  if (state.createdFrame == frame || state.paused) return;
  double delta = state.independent ? realDelta : scaledDelta;
  if (!state.started) {
    state.waited += delta;
    if (state.waited < state.delay) return;
    delta = state.waited - state.delay;
    state.started = true;
    state.driver->Begin();
  }
  state.elapsed += delta;
  tween_detail::Progress progress = tween_detail::ProgressAt(state, state.elapsed);
  state.driver->Apply(EaseValue(state.ease, progress.fraction));
  if (state.onUpdate) state.onUpdate();
  if (state.dead || !progress.finished) return;  // the update callback may have killed it
  Finish(state, true);
}

void TweenManager::Finish(State& state, bool runCallback) {
  // Marked first, so a callback that kills or queries this tween sees it ended.
  state.dead = true;
  if (runCallback && state.onComplete) state.onComplete();
}

void TweenManager::Kill(State& state, bool complete) {
  if (state.dead) return;
  if (!complete || !state.ObjectsAlive()) {
    state.dead = true;
    return;
  }
  if (!state.started) {
    state.started = true;
    state.driver->Begin();
  }
  state.driver->Apply(EaseValue(state.ease, tween_detail::FinalFraction(state)));
  Finish(state, true);
}

int TweenManager::KillMatching(const std::function<bool(const State&)>& match, bool complete) {
  // Completion callbacks may make or kill tweens, so the matches are chosen first.
  std::vector<uint64_t> ids;
  for (uint64_t id : _order) {
    if (State* state = Find(id); state && match(*state)) ids.push_back(id);
  }
  int killed = 0;
  for (uint64_t id : ids) {
    if (State* state = Find(id)) {
      Kill(*state, complete);
      ++killed;
    }
  }
  return killed;
}

bool TweenManager::AnyMatching(const std::function<bool(const State&)>& match) const {
  return std::any_of(_tweens.begin(), _tweens.end(), [&](const auto& entry) {
    return IsLive(*entry.second) && match(*entry.second);
  });
}

// Only at the end of an update: a finished tween's callback may still be running until then.
void TweenManager::Sweep() {
  std::erase_if(_order, [this](uint64_t id) {
    auto it = _tweens.find(id);
    return it == _tweens.end() || it->second->dead;
  });
  std::erase_if(_tweens, [](const auto& entry) { return entry.second->dead; });
}

}  // namespace engine
