// The windowed race frame as a player sees it: 1280x720, "Oval", the player on the autopilot and nine
// computer racers, every racer firing its rocket each second and a wreck burning, so the boost, wind,
// smoke and explosion effects all draw together. First arg 1: with the effects drawn; 0: every effect
// switched off, for the cost they add. Second arg 1: the options' low detail. Counters: frames per second and the cores
// the process keeps busy (llvmpipe draws on its own threads; run with LP_NUM_THREADS=2 taskset -c 0,1).
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/Autopilot.h"
#include "content/Content.h"
#include "content/tracks/TrackLoader.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AssetFolder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/fx/Fx.h"
#include "game/race/GameRace.h"
#include "game/race/Loader.h"
#include "game/race/RaceSchedule.h"
#include "game/race/SpawnRacers.h"
#include "game/vehicle/Vehicle.h"

namespace {

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

void BM_RaceFrame1280x720(benchmark::State& state) {
  const bool effects = state.range(0) != 0;
  fw::RenderSettings::lowDetail = state.range(1) != 0;
  fw::LogCapture::SetEcho(false);
  std::string error;
  auto window = fw::Window::Open({1280, 720, true, "Frostwake bench"}, error);
  if (!window) {
    state.SkipWithError(("no display: " + error).c_str());
    return;
  }
  window->SetSwapInterval(0);  // the frame cap off
  fw::Screen::SetSize(1280, 720);
  fw::World world;
  fw::World::SetCurrent(&world);
  fw::GameLoop loop{world};
  fw::PhysicsWorld physics;
  loop.AddSubsystem(&physics);
  auto renderer = std::make_unique<fw::RenderSystem>();
  loop.AddSubsystem(renderer.get());
  frostwake::TrackLoader::SetDirectory(fw::AssetFolder::SourceTreeFolder() + "/tracks");
  frostwake::RegisterContent();
  frostwake::GameRace::sLapCount = 5;
  frostwake::GameRace::sIsGate = false;
  frostwake::SpawnRacers::sIsTutorialAllowed = false;
  frostwake::Loader::sTrackName = "Oval";
  {
    fw::GameObject* pilot = fw::GameObject::Create("Autopilot");
    fw::GameObject::DontDestroyOnLoad(pilot);
    pilot->AddComponent<frostwake::Autopilot>(1u);
  }
  fw::SceneManager::LoadSceneNow(world, frostwake::RaceSchedule::kLoaderScene);
  auto frame = [&] {
    loop.Frame(1.0f / 60.0f);
    renderer->Present(window->drawableWidth(), window->drawableHeight());
    window->SwapBuffers();
  };
  // Past the countdown and into the race.
  while (fw::Time::time() < 8.0f) frame();

  // A burning wreck beside the track for smoke and fire throughout.
  fw::GameObject* smoke = nullptr;
  fw::GameObject* explosion = nullptr;
  if (frostwake::Fx* fx = frostwake::Fx::sInstance) {
    fx->RequestObject(smoke, "Smoke");
    fx->RequestObject(explosion, "Explosion");
  }
  int frames = 0;
  double wall = 0.0, cpu = 0.0;
  for (auto _ : state) {
    if (frames % 60 == 0) {
      auto vehicles = world.FindObjectsOfType<frostwake::Vehicle>();
      for (frostwake::Vehicle* v : vehicles) v->FireRocketBoost();
      fw::Vector3 at = vehicles.empty() ? fw::Vector3::zero() : vehicles.front()->transform().position();
      for (fw::GameObject* go : {smoke, explosion})
        if (go) {
          go->transform().SetPosition(at + fw::Vector3(6, 1, 25));
          go->SetActive(true);
          go->GetComponent<fw::ParticleSystem>()->Play();
        }
    }
    if (!effects)
      for (fw::ParticleSystem* ps : world.FindObjectsOfType<fw::ParticleSystem>()) ps->Clear();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuSeconds();
    frame();
    cpu += ProcessCpuSeconds() - cpuStart;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++frames;
  }
  state.counters["fps"] = wall > 0.0 ? frames / wall : 0.0;
  state.counters["cpu_ms_per_frame"] = frames > 0 ? cpu * 1000.0 / frames : 0.0;
  state.counters["cores"] = wall > 0.0 ? cpu / wall : 0.0;
  int particles = 0;
  for (fw::ParticleSystem* ps : world.FindObjectsOfType<fw::ParticleSystem>()) particles += ps->particleCount();
  state.counters["particles"] = particles;

  world.DestroyAll();
  loop.Shutdown();
  loop.RemoveSubsystem(renderer.get());
  renderer.reset();
  window.reset();
  fw::World::SetCurrent(nullptr);
  fw::RenderSettings::lowDetail = false;
}
BENCHMARK(BM_RaceFrame1280x720)
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->ArgNames({"effects", "low"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
