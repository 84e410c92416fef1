// The engine module that owns and drives every tween of a runner. Install it once per runner
// (InstallStandardModules does); Tween's factories find it through Runner::Current(). Each
// frame, in its Update (after the components' Update), it advances the tweens in the order
// they were made, on real or game time as each asks. Callbacks may create, kill or pause
// tweens freely: ended tweens are dropped at the end of the next update.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/scene/Runner.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace tween_detail {
struct TweenState;
}

class TweenManager : public EngineModule {
 public:
  TweenManager();
  ~TweenManager() override;

  // The module of the current runner, or null when none is installed.
  static TweenManager* Current();

  void Update() override;

  size_t ActiveCount() const;
  // Shakes draw their swings from this generator; a fixed seed repeats them exactly.
  void SeedRandom(uint32_t seed) { _random.seed(seed); }

 private:
  friend class Tween;
  using State = tween_detail::TweenState;

  Tween Add(std::unique_ptr<State> state);
  State* Find(uint64_t id) const;  // live tweens only
  static bool IsLive(const State& state);
  void Step(State& state, float scaledDelta, float realDelta, int64_t frame);
  void Finish(State& state, bool runCallback);
  void Kill(State& state, bool complete);
  int KillMatching(const std::function<bool(const State&)>& match, bool complete);
  bool AnyMatching(const std::function<bool(const State&)>& match) const;
  void Sweep();
  std::mt19937& Random() { return _random; }

  std::unordered_map<uint64_t, std::unique_ptr<State>> _tweens;
  std::vector<uint64_t> _order;  // creation order
  std::mt19937 _random{0x7EE7u};
};

}  // namespace engine
