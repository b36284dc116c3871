// Time to build each track scene from its file: read and check the JSON, sweep the surfaces, build the
// smooth grids and colliders, measure the racing lines, place triggers, ice, grid and scenery.
#include <benchmark/benchmark.h>

#include <string>

#include "content/tracks/TrackLoader.h"
#include "content/tracks/TrackScenes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"

namespace {

void BM_TrackLoad(benchmark::State& state, const char* scene) {
  fw::LogCapture::SetEcho(false);
  for (auto _ : state) {
    fw::World world;
    fw::World::SetCurrent(&world);
    fw::PhysicsWorld physics;
    bool ok = frostwake::TryBuildTrackScene(scene);
    if (!ok) state.SkipWithError("track did not load");
    state.PauseTiming();
    world.DestroyAll();
    fw::World::SetCurrent(nullptr);
    state.ResumeTiming();
  }
}

// Reading and checking the file alone.
void BM_TrackRead(benchmark::State& state, const char* scene) {
  fw::LogCapture::SetEcho(false);
  for (auto _ : state) {
    frostwake::TrackData data;
    benchmark::DoNotOptimize(frostwake::TrackLoader::Read(scene, data));
  }
}

}  // namespace

BENCHMARK_CAPTURE(BM_TrackLoad, Oval, "Oval")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TrackLoad, Infinity, "Infinity")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TrackLoad, OvalUp, "OvalUp")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TrackLoad, LoopForest, "LoopForest")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TrackLoad, Cliff, "Cliff")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TrackLoad, Peak, "Peak")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TrackRead, Peak, "Peak")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
