// Whole headless races as the game runs them, the player on the autopilot: 5 laps of "Oval" and of
// "Cliff" with nine computer racers, and one lap of "Oval" with fields of 10 to 80 racers (the extra
// ones on rows ahead of the grid) to show how the cost grows with the field. Reports simulated
// seconds per wall second and per processor second (track loading included), and processor
// milliseconds per game second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/race/SpawnRacers.h"

namespace {

// Adds rows of grid slots ahead of the track's own until the field has inRacers slots.
void WidenGrid(int inRacers) {
  fw::World* world = fw::World::Current();
  if (!world) return;
  for (frostwake::SpawnRacers* spawner : world->FindObjectsOfType<frostwake::SpawnRacers>()) {
    fw::Transform& grid = spawner->transform();
    std::vector<fw::Transform*> own = grid.children();
    if (own.empty()) return;
    for (int i = static_cast<int>(own.size()); i < inRacers; ++i) {
      const int group = i / static_cast<int>(own.size());
      fw::Transform* like = own[static_cast<size_t>(i) % own.size()];
      fw::GameObject* slot = fw::GameObject::Create("Slot", spawner->gameObject());
      slot->transform().SetPosition(like->position() + grid.forward() * (16.0f * static_cast<float>(group)));
    }
  }
}

struct RaceRun {
  double simulated = 0.0, wall = 0.0, cpu = 0.0;
  bool Run(const char* inTrack, int inLaps, int inRacers) {
    fw::LogCapture::SetEcho(false);
    namespace fs = std::filesystem;
    // One folder a process, so that runs side by side keep to their own.
    fs::path dir = fs::temp_directory_path() / ("frostwake-bench-race-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    frostwake::Options options;
    options.headless = true;
    options.autopilot = true;
    options.race = inTrack;
    options.laps = inLaps;
    options.dataDir = dir.string();
    // FROSTWAKE_BENCH_REPORT names a folder for each run's report, so that work meant to leave the
    // races alone can compare a wide field's race before and after.
    if (const char* reports = std::getenv("FROSTWAKE_BENCH_REPORT"))
      options.report = (fs::path(reports) / (std::string(inTrack) + "-" + std::to_string(inLaps) + "laps-" +
                                             std::to_string(inRacers) + "racers.json"))
                           .string();
    if (inRacers > 10) {
      // The track scene's spawner takes its slots at its first update, after the load is announced.
      fw::SceneManager::sceneLoaded().Add([inRacers, inTrack](const std::string& name) {
        if (name == inTrack) WidenGrid(inRacers);
      });
    }
    auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    int status = frostwake::RunGame(options);
    cpu += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += fw::Time::timeAsDouble();
    fw::SceneManager::sceneLoaded().RemoveAll(nullptr);
    fs::remove_all(dir);
    return status == 0;
  }
};

void Race(benchmark::State& state, const char* inTrack, int inLaps, int inRacers) {
  RaceRun run;
  for (auto _ : state)
    if (!run.Run(inTrack, inLaps, inRacers)) state.SkipWithError("the race run failed");
  const double n = static_cast<double>(state.iterations());
  state.counters["sim_seconds"] = run.simulated / n;
  state.counters["realtime_multiple"] = run.wall > 0.0 ? run.simulated / run.wall : 0.0;
  // On a machine shared with other work the processor time says more than the wall time.
  state.counters["cpu_realtime_multiple"] = run.cpu > 0.0 ? run.simulated / run.cpu : 0.0;
  state.counters["cpu_ms_per_game_s"] = run.simulated > 0.0 ? 1000.0 * run.cpu / run.simulated : 0.0;
}

void BM_RaceOval5Laps(benchmark::State& state) { Race(state, "Oval", 5, 10); }
BENCHMARK(BM_RaceOval5Laps)->Unit(benchmark::kSecond)->Iterations(3);

void BM_RaceCliff5Laps(benchmark::State& state) { Race(state, "Cliff", 5, 10); }
BENCHMARK(BM_RaceCliff5Laps)->Unit(benchmark::kSecond)->Iterations(3);

// One lap of Oval with state.range(0) racers.
void BM_RaceField(benchmark::State& state) { Race(state, "Oval", 1, static_cast<int>(state.range(0))); }
BENCHMARK(BM_RaceField)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
