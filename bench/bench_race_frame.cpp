// The windowed race frame as the game runs it with --race Oval --autopilot --no-frame-cap: 1280x720 in a
// shown window, the game's subsystems (input, the HUD's canvas, physics, sound mixed by OpenAL Soft,
// rendering), one 1/30 s game frame a drawn frame, presented and swapped, measured over the same stretch
// of game time as bench/window_frame.sh (4 s to 16 s), so its figures match the game's --frame-stats.
// First arg 1: every racer fires its rocket each second and a wreck burns beside the track, so the boost,
// wind, smoke and explosion effects all draw together; 0: the race as it comes. Second arg 1: the
// options' low detail. Counters: frames per second, CPU milliseconds a frame (every thread: llvmpipe
// draws on its own) and the cores kept busy. Run with LP_NUM_THREADS=2 ALSOFT_DRIVERS=null taskset -c 0,1.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/Autopilot.h"
#include "content/Content.h"
#include "content/tracks/TrackLoader.h"
#include "engine/audio/Audio.h"
#include "engine/audio/OpenALBackend.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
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
#include "engine/scene/ProcessState.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "game/fx/Fx.h"
#include "game/hud/PlayerHudTutorial.h"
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

// Where the game's window runs measure from and to (bench/window_frame.sh).
constexpr float kMeasureFrom = 4.0f, kMeasureTo = 16.0f;
constexpr float kGameFrame = 1.0f / 30.0f;

void BM_RaceFrame1280x720(benchmark::State& state) {
  // Each run starts from a fresh engine, game time at 0.
  fw::ResetProcessState();
  fw::Random::InitState(1);  // the race of --seed 1, as bench/window_frame.sh runs it
  const bool effects = state.range(0) != 0;
  fw::RenderSettings::lowDetail = state.range(1) != 0;
  fw::LogCapture::SetEcho(false);
  std::string error;
  auto window = fw::Window::Open({1280, 720, false, "Frostwake bench"}, error);
  if (!window) {
    state.SkipWithError(("no display: " + error).c_str());
    return;
  }
  window->SetSwapInterval(0);  // the frame cap off
  fw::Screen::SetSize(1280, 720);
  fw::World world;
  fw::World::SetCurrent(&world);
  // The game's subsystems in the game's order.
  fw::GameLoop loop{world};
  fw::InputSystem input;
  loop.AddSubsystem(&input);
  fw::UiSystem ui;
  loop.AddSubsystem(&ui);
  fw::PhysicsWorld physics;
  loop.AddSubsystem(&physics);
  fw::AudioSystem audio;
  loop.AddSubsystem(&audio);
  if (auto backend = fw::OpenALBackend::Open(error)) fw::Audio::SetBackend(std::move(backend));
  auto renderer = std::make_unique<fw::RenderSystem>();
  loop.AddSubsystem(renderer.get());
  frostwake::TrackLoader::SetDirectory(fw::AssetFolder::SourceTreeFolder() + "/tracks");
  frostwake::RegisterContent();
  frostwake::PlayerHudTutorial::sIsShowingPanels = true;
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
  // What the window loop does for each frame when it is not held to the display.
  auto frame = [&] {
    window->PollEvents();
    loop.Frame(kGameFrame);
    renderer->Present(window->drawableWidth(), window->drawableHeight());
    window->SwapBuffers();
  };
  while (fw::Time::time() + 1e-6f < kMeasureFrom) frame();

  fw::GameObject* smoke = nullptr;
  fw::GameObject* explosion = nullptr;
  if (frostwake::Fx* fx = frostwake::Fx::sInstance; fx && effects) {
    fx->RequestObject(smoke, "Smoke");
    fx->RequestObject(explosion, "Explosion");
  }
  int frames = 0;
  const auto wallStart = std::chrono::steady_clock::now();
  const double cpuStart = ProcessCpuSeconds();
  for (auto _ : state) {
    if (effects && frames % 30 == 0) {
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
    frame();
    ++frames;
  }
  const double cpu = ProcessCpuSeconds() - cpuStart;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  state.counters["fps"] = wall > 0.0 ? frames / wall : 0.0;
  state.counters["cpu_ms_per_frame"] = frames > 0 ? cpu * 1000.0 / frames : 0.0;
  state.counters["cores"] = wall > 0.0 ? cpu / wall : 0.0;
  int particles = 0;
  for (fw::ParticleSystem* ps : world.FindObjectsOfType<fw::ParticleSystem>()) particles += ps->particleCount();
  state.counters["particles"] = particles;

  world.DestroyAll();
  loop.Shutdown();
  fw::Audio::SetBackend(nullptr);
  loop.RemoveSubsystem(renderer.get());
  renderer.reset();
  window.reset();
  fw::World::SetCurrent(nullptr);
  fw::RenderSettings::lowDetail = false;
}
BENCHMARK(BM_RaceFrame1280x720)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"effects", "low"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(static_cast<int>((kMeasureTo - kMeasureFrom) / kGameFrame + 0.5f));

}  // namespace

BENCHMARK_MAIN();
