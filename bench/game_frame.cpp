// A whole headless frame of the game scene while the heaviest shipped level runs: input,
// physics, the parts' updates, tweens and drawing the 1280 x 720 picture in software.
#include <chrono>
#include <cstdio>

#include "bench/ShippedLevels.h"
#include "content/play/LevelRun.h"

int main() {
  std::optional<bench_levels::BenchRun> run = bench_levels::HeaviestSolvedRun();
  if (!run) return 1;
  mechanova::LevelRunOptions options = run->options;
  options.Render = true;
  options.Seconds = 10.0;

  constexpr int kWarmUpFrames = 30;
  int frames = 0;
  std::chrono::steady_clock::time_point start;
  options.OnFrame = [&](mechanova::GameManager&, double) {
    if (++frames == kWarmUpFrames) start = std::chrono::steady_clock::now();
    return false;
  };
  mechanova::RunLevel(run->level, options);
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  int measured = frames - kWarmUpFrames;
  if (measured <= 0) {
    std::printf("the level ended too soon\n");
    return 1;
  }
  std::printf("level: L%d, %d frames\n", run->number, measured);
  std::printf("game-frame-ms: %.2f\n", ms / measured);
  return 0;
}
