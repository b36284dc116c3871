#include "app/GameApp.h"

#include <cstdio>
#include <filesystem>

#include "content/Content.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/math/Random.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace frostwake {
namespace {

constexpr float kHeadlessFrameTime = 1.0f / 30.0f;

// Options whose systems are not in the game yet. Each says so and the run stops with status 2.
const char* UnavailableOption(const Options& o) {
  if (!o.headless) return "playing in a window";
  if (o.autopilot) return "--autopilot";
  if (!o.race.empty()) return "--race";
  if (o.season) return "--season";
  if (!o.report.empty()) return "--report";
  if (!o.screenshot.empty()) return "--screenshot";
  return nullptr;
}

fw::RuntimePlatform PlatformFromName(const std::string& name) {
  if (name == "android") return fw::RuntimePlatform::kAndroid;
  if (name == "ios") return fw::RuntimePlatform::kIos;
  return fw::RuntimePlatform::kDesktop;
}

}  // namespace

int RunGame(const Options& options) {
  if (const char* missing = UnavailableOption(options)) {
    std::fprintf(stderr, "frostwake: %s is not available yet in this build\n", missing);
    return 2;
  }

  std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    std::fprintf(stderr, "frostwake: cannot create the data folder '%s': %s\n", dataDir.c_str(),
                 ec.message().c_str());
    return 1;
  }
  fw::Application::SetPersistentDataPath(dataDir);
  fw::Application::SetPlatform(PlatformFromName(options.platform));
  fw::Application::SetHeadless(options.headless);
  fw::Application::ResetQuit();
  fw::Screen::SetSize(options.width, options.height);
  fw::Random::InitState(options.seed);
  fw::TimeControl::Reset();
  fw::Input::Reset();
  fw::Prefs::Open(dataDir);

  fw::World world;
  fw::World::SetCurrent(&world);
  fw::GameLoop loop(world);
  fw::InputSystem input;
  loop.AddSubsystem(&input);
  fw::PhysicsWorld physics;
  loop.AddSubsystem(&physics);

  RegisterContent();
  fw::SceneManager::LoadSceneNow(world, kFirstScene);

  const double maxSeconds = options.maxSeconds.value_or(-1.0);
  while (!fw::Application::quitRequested()) {
    if (maxSeconds >= 0.0 && fw::Time::timeAsDouble() + 1e-9 >= maxSeconds) break;
    loop.Frame(kHeadlessFrameTime);
  }

  loop.Shutdown();
  bool saved = fw::Prefs::Save();
  fw::World::SetCurrent(nullptr);
  return saved ? 0 : 1;
}

}  // namespace frostwake
