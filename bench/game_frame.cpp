// A whole headless frame of the game scene while the heaviest shipped level runs: input,
// physics, the parts' updates, tweens and drawing the 1280 x 720 picture in software.
#include <chrono>
#include <cstdio>

#include "bench/ShippedLevels.h"
#include "content/play/LevelRun.h"

int main() {
  auto [number, level] = bench_levels::Heaviest();
  if (number == 0) {
    std::printf("no shipped level\n");
    return 1;
  }
  mechanova::LevelRunOptions options;
  options.LevelNumber = number;
  options.Hints = true;
  options.Render = true;
  options.RunToTheEnd = true;
  options.Seconds = 10.0;

  constexpr int kWarmUpFrames = 30;
  int frames = 0;
  std::chrono::steady_clock::time_point start;
  options.OnFrame = [&](mechanova::GameManager&, double) {
    if (++frames == kWarmUpFrames) start = std::chrono::steady_clock::now();
    return false;
  };
  mechanova::RunLevel(level, options);
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  int measured = frames - kWarmUpFrames;
  if (measured <= 0) {
    std::printf("the level ended too soon\n");
    return 1;
  }
  std::printf("level: L%d, %d frames\n", number, measured);
  std::printf("game-frame-ms: %.2f\n", ms / measured);
  return 0;
}
