// A whole headless race as the game runs it: 5 laps of "Oval", the player on the autopilot and nine
// computer racers. Reports simulated seconds per wall second (track loading included).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/scene/Log.h"
#include "engine/scene/Time.h"

namespace {

void BM_RaceOval5Laps(benchmark::State& state) {
  fw::LogCapture::SetEcho(false);
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "frostwake-bench-race";
  double simulated = 0.0, wall = 0.0;
  for (auto _ : state) {
    fs::remove_all(dir);
    frostwake::Options options;
    options.headless = true;
    options.autopilot = true;
    options.race = "Oval";
    options.laps = 5;
    options.dataDir = dir.string();
    auto start = std::chrono::steady_clock::now();
    int status = frostwake::RunGame(options);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += fw::Time::timeAsDouble();
    if (status != 0) state.SkipWithError("the race run failed");
  }
  fs::remove_all(dir);
  state.counters["sim_seconds"] = simulated / static_cast<double>(state.iterations());
  state.counters["realtime_multiple"] = wall > 0.0 ? simulated / wall : 0.0;
}
BENCHMARK(BM_RaceOval5Laps)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
