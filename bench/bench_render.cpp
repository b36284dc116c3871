// Frame time of drawing a race at 1280x720: a real track scene mid-race, the player's camera, every
// racer, the sky and the sea. One iteration is one drawn frame, finished on the GPU. Args: the track's
// index in the season's list, and 1 for the low detail setting.
// Measure as the game runs on slow machines: LP_NUM_THREADS=2 taskset -c 0,1 under Xvfb.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "content/Content.h"
#include "content/tracks/TrackLoader.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AssetFolder.h"
#include "engine/platform/Prefs.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/ProcessState.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/race/GameRace.h"
#include "game/race/Loader.h"
#include "game/race/RaceSchedule.h"
#include "game/race/SpawnRacers.h"

namespace {

using namespace frostwake;

void BM_DrawRaceFrame(benchmark::State& state) {
  std::string error;
  auto window = fw::Window::Open({1280, 720, true, "Frostwake bench"}, error);
  if (!window) {
    state.SkipWithError(("no display: " + error).c_str());
    return;
  }
  fw::Screen::SetSize(1280, 720);
  fw::ResetProcessState();
  fw::RenderSettings::Reset();
  fw::Physics::ResetSettings();
  fw::World world;
  fw::World::SetCurrent(&world);
  fw::GameLoop loop(world);
  fw::PhysicsWorld physics;
  loop.AddSubsystem(&physics);
  auto renderer = std::make_unique<fw::RenderSystem>();
  loop.AddSubsystem(renderer.get());
  TrackLoader::SetDirectory(fw::AssetFolder::SourceTreeFolder() + "/tracks");
  RegisterContent();
  GameRace::sLapCount = 2;
  GameRace::sIsGate = false;
  SpawnRacers::sIsTutorialAllowed = false;
  Loader::sTrackName = RaceSchedule::kTracks[state.range(0)].mScene;
  state.SetLabel(Loader::sTrackName);
  fw::SceneManager::LoadSceneNow(world, RaceSchedule::kLoaderScene);
  // Into the race without drawing, then every frame drawn.
  renderer->SetDrawing(false);
  while (fw::Time::time() < 15.0f && !fw::Application::quitRequested()) loop.Frame(1.0f / 30.0f);
  renderer->SetDrawing(true);
  fw::RenderSettings::lowDetail = state.range(1) != 0;
  for (auto _ : state) {
    loop.Frame(1.0f / 60.0f);
    glFinish();
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  world.DestroyAll();
  loop.Shutdown();
  loop.RemoveSubsystem(renderer.get());
  renderer.reset();
  window.reset();
  fw::Resources::Clear();
  fw::SceneManager::Clear();
  fw::Prefs::Reset();
  fw::RenderSettings::Reset();
  fw::World::SetCurrent(nullptr);
}
BENCHMARK(BM_DrawRaceFrame)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
