// Cost of one Set on the settings service: seal the value, write it and commit the store.
// Prints "set-us: N" (microseconds per Set) as its last line.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferenceStore.h"
#include "src/core/SettingsService.h"

namespace {

double g_setMicroseconds = 0;

void BM_SettingsSet(benchmark::State& state) {
  mechanova::SettingsService settings;
  int32_t value = 0;
  for (auto _ : state) settings.Set<int32_t>("GEMS", ++value);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsSet)->Unit(benchmark::kMicrosecond);

class Reporter : public benchmark::ConsoleReporter {
 public:
  // Colour only on a terminal, so the last line stays plain when the output is read by a tool.
  Reporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.run_name.function_name == "BM_SettingsSet" && run.iterations > 0) {
        g_setMicroseconds = run.GetAdjustedRealTime();  // in the benchmark's unit, microseconds
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  char pattern[] = "/tmp/mechanova-bench-XXXXXX";
  const std::filesystem::path dir = mkdtemp(pattern);
  engine::Paths::SetDataPath(dir);
  engine::Log::SetEcho(false);

  benchmark::Initialize(&argc, argv);
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  engine::PreferenceStorage::Close();
  std::filesystem::remove_all(dir);
  std::printf("set-us: %.2f\n", g_setMicroseconds);
  return 0;
}
