// The frame loop's own cost: a few thousand objects whose components do nothing.
// Last line: per-object-ns, the cost of one idle object (with one component) per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "engine/TestHost.h"
#include "engine/scene/GameObject.h"

namespace {

class Idle : public engine::Component {
 protected:
  void Update() override {}
};

void Populate(int count) {
  for (int i = 0; i < count; ++i) engine::GameObject::Create("Idle")->AddComponent<Idle>();
}

void BM_FrameLoop(benchmark::State& state) {
  engine::TestHost host(0.02);
  Populate(static_cast<int>(state.range(0)));
  for (auto _ : state) host.Step();
  state.counters["objects"] = static_cast<double>(state.range(0));
  state.counters["ns_per_object"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

double MeasurePerObjectNs(int objects, int frames) {
  auto timeFrames = [frames](int count) {
    engine::TestHost host(0.02);
    Populate(count);
    host.Step(10);  // warm up: Start calls, allocations
    auto start = std::chrono::steady_clock::now();
    host.Step(frames);
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
        .count();
  };
  // The empty loop's fixed cost is taken out, leaving what each object adds.
  double empty = timeFrames(0);
  double full = timeFrames(objects);
  return (full - empty) / frames / objects;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("per-object-ns: %.1f\n", MeasurePerObjectNs(4000, 500));
  return 0;
}
