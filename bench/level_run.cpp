// How fast a level runs headless: the heaviest shipped level, its solution in place, run at
// full speed to the end of its time. Prints simulated seconds per wall second; the game needs
// far more than 1, and the designers' certification (dozens of runs per level) wants 100 or
// more.
#include <chrono>
#include <cstdio>

#include "bench/ShippedLevels.h"
#include "content/play/LevelRun.h"

int main() {
  std::optional<bench_levels::BenchRun> run = bench_levels::HeaviestSolvedRun();
  if (!run) return 1;
  const mechanova::LevelData& level = run->level;
  const mechanova::LevelRunOptions& options = run->options;

  mechanova::RunLevel(level, options);  // warm up: templates, sprites, clips
  double simulated = 0.0;
  double wall = 0.0;
  for (int round = 0; round < 3; ++round) {
    auto start = std::chrono::steady_clock::now();
    mechanova::LevelRunResult result = mechanova::RunLevel(level, options);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += result.Simulated;
  }
  std::printf("level: L%d, %.1f simulated s in %.3f wall s\n", run->number, simulated, wall);
  std::printf("level-speed: %.1f\n", simulated / wall);
  return 0;
}
