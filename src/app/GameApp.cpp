#include "app/GameApp.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/Autopilot.h"
#include "app/DebugOverlay.h"
#include "app/FrameStats.h"
#include "app/HubReplays.h"
#include "app/QuitSignals.h"
#include "app/RaceReport.h"
#include "app/RaceTape.h"
#include "app/ReplayControls.h"
#include "app/ReportFile.h"
#include "app/SceneLoadGuard.h"
#include "app/ScreenshotFolder.h"
#include "app/StartupTiming.h"
#include "app/WindowLoop.h"
#include "content/Content.h"
#include "content/IconArt.h"
#include "content/tracks/PlayerTracks.h"
#include "engine/audio/Audio.h"
#include "engine/audio/OpenALBackend.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/AssetFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "game/ai/RacerAIDifficulty.h"
#include "game/frontend/DesktopSettings.h"
#include "game/fx/SkiMaterials.h"
#include "game/hud/PlayerHudTutorial.h"
#include "game/persistence/VoFile.h"
#include "game/persistence/VoMathEncryption.h"
#include "game/persistence/VoStats.h"
#include "game/race/RaceSchedule.h"

namespace frostwake {
namespace {

constexpr float kHeadlessFrameTime = 1.0f / 30.0f;

// A season run stops on the first hub after the season has been counted: from the season end's panel,
// or at once when the run began after the season's last race was left unfinished, which ends it.
void StopAtSeasonEnd() {
  fw::GameObject* run = fw::GameObject::Create("SeasonRun");
  fw::GameObject::DontDestroyOnLoad(run);
  auto seasonsAtStart = std::make_shared<std::optional<int>>();
  auto seasons = [] {
    VoStatInt* stat = VoStats::Instance()->GetIntStat("Season");
    return stat ? stat->value() : 0;
  };
  fw::SceneManager::sceneLoaded().Add(run, [seasonsAtStart, seasons](const std::string& name) {
    if (!*seasonsAtStart) {
      *seasonsAtStart = seasons();
      if (name != RaceSchedule::kHubScene) return;
    }
    if (name == RaceSchedule::kHubScene && seasons() > **seasonsAtStart) {
      fw::Log("SeasonRun: the season is over");
      fw::Application::Quit();
    }
  });
}

// The game's version as replays name it: VersionText() without its line feed.
std::string GameVersionLine() {
  std::string game = VersionText();
  if (!game.empty() && game.back() == '\n') game.pop_back();
  return game;
}

// A line the program prints itself goes to standard error and into the run's log file.
void Say(const std::string& inLine) {
  std::fprintf(stderr, "frostwake: %s\n", inLine.c_str());
  fw::LogFile::Append("frostwake: " + inLine);
}

fw::RuntimePlatform PlatformFromName(const std::string& name) {
  if (name == "android") return fw::RuntimePlatform::kAndroid;
  if (name == "ios") return fw::RuntimePlatform::kIos;
  return fw::RuntimePlatform::kDesktop;
}

}  // namespace

int RunGame(const Options& inOptions) {
  Options options = inOptions;
  // A replay is refused before anything is made on disk, and brings the race it recorded.
  Replay replay;
  if (!options.replay.empty()) {
    std::string why;
    if (!Replay::Read(options.replay, GameVersionLine(), replay, why)) {
      std::fprintf(stderr, "frostwake: cannot play the replay '%s': %s\n", options.replay.c_str(), why.c_str());
      return 1;
    }
    options.race = replay.track;
    options.laps = replay.laps;
    options.gate = replay.gate;
    options.seed = replay.seed;
    options.seedGiven = true;
    options.difficulty = replay.difficulty;
  }
  // Refused before anything is made on disk: a bad command line leaves no data folder behind.
  if (!options.race.empty() && !IsTrackScene(options.race, options.dataDir)) {
    std::fprintf(stderr, "frostwake: no track scene named '%s'; the tracks are %s\n", options.race.c_str(),
                 TrackSceneList().c_str());
    return 2;
  }
  // Refused at once rather than after a season's races: a folder or a socket there is never replaced.
  if (std::string why; !options.report.empty() && !CanWriteReportTo(options.report, &why)) {
    std::fprintf(stderr, "frostwake: cannot write the report '%s': %s\n", options.report.c_str(), why.c_str());
    return 1;
  }
  std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    std::fprintf(stderr, "frostwake: cannot create the data folder '%s': %s\n", dataDir.c_str(), ec.message().c_str());
    return 1;
  }
  // Taken before the log is opened: a second copy must not even turn the first one's log over.
  std::string lockError;
  const fw::DataFolderLock::Outcome lock = fw::DataFolderLock::Acquire(dataDir, &lockError);
  if (lock == fw::DataFolderLock::Outcome::kInUse) {
    const std::string message = "The data folder " + dataDir + " is in use by another copy of Frostwake";
    std::fprintf(stderr, "frostwake: %s\n", message.c_str());
    if (!options.headless) fw::Window::ShowMessage("Frostwake", message + ". Close it and start again.");
    return 1;
  }
  struct LockRelease {
    ~LockRelease() { fw::DataFolderLock::Release(); }
  } lockRelease;
  fw::LogFile::Open(dataDir);
  // A folder we cannot lock (read-only, say) still plays, as it did before the lock.
  if (lock == fw::DataFolderLock::Outcome::kFailed) fw::LogWarning("DataFolder: " + lockError);
  const std::string version = VersionText();
  fw::LogFile::Append(version.substr(0, version.size() - 1));
  fw::AssetFolder::Lookup assets = fw::AssetFolder::Find(options.assets);
  if (!assets.found()) {
    Say(assets.FailureMessage());
    fw::LogFile::Close();
    return 1;
  }
  fw::Log("Assets: " + assets.folder);
  fw::AssetFolder::Use(assets.folder);
  VoFile::SetAssetFolder(assets.folder);
  fw::Application::SetPersistentDataPath(dataDir);
  fw::Application::SetPlatform(PlatformFromName(options.platform));
  fw::Application::SetHeadless(options.headless);
  fw::Application::ResetQuit();
  fw::Screen::SetSize(options.width, options.height);
  // Headless runs are pure functions of their seed (1 unless given); a player gets a fresh grid.
  const unsigned seed = options.headless || options.seedGiven
                            ? options.seed
                            : static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count());
  fw::Random::InitState(seed);
  fw::TimeControl::Reset();
  fw::Input::Reset();
  fw::Prefs::Open(dataDir);
  fw::Analytics::Open(dataDir);
  // The player's own tracks, before the scenes are registered: each is a scene of its own.
  PlayerTracks::Scan(dataDir);

  // A window to play in, or a hidden one when a headless run keeps a picture.
  std::unique_ptr<fw::Window> window;
  if (!options.headless || !options.screenshot.empty()) {
    std::string error;
    window = fw::Window::Open({options.width, options.height, options.headless, "Frostwake"}, error);
    if (!window) {
      Say("cannot open a window: " + error);
      fw::LogFile::Close();
      return 1;
    }
    if (options.headless) fw::Screen::SetSize(options.width, options.height);
    window->SetIcon(*DrawIcon(64));
  }

  fw::World world;
  fw::World::SetCurrent(&world);
  fw::GameLoop loop(world);
  // Before the input: a replayed frame's steering is in place when the input takes its view.
  RaceTape tape;
  loop.AddSubsystem(&tape);
  fw::InputSystem input;
  loop.AddSubsystem(&input);
  // After the input: it turns this frame's pointers into widget events.
  fw::UiSystem ui;
  loop.AddSubsystem(&ui);
  fw::PhysicsWorld physics;
  loop.AddSubsystem(&physics);
  // Headless runs keep the null backend: sources still play and end on game time. A window run plays
  // through OpenAL, or silently when there is no device; the device closes before the world goes.
  fw::AudioSystem audio;
  loop.AddSubsystem(&audio);
  struct AudioDevice {
    explicit AudioDevice(bool open) {
      if (!open) return;
      std::string error;
      if (auto backend = fw::OpenALBackend::Open(error)) {
        fw::Log("Audio: OpenAL on '" + backend->deviceName() + "'");
        fw::Audio::SetBackend(std::move(backend));
      } else {
        fw::LogWarning("Audio: " + error + "; playing silently");
      }
    }
    ~AudioDevice() { fw::Audio::SetBackend(nullptr); }
  } audioDevice(!options.headless);
  QuitSignals quitSignals;
  loop.AddSubsystem(&quitSignals);
  SceneLoadGuard sceneLoadGuard(options.headless);
  loop.AddSubsystem(&sceneLoadGuard);
  // A replay's keys and free camera, drawn in place of the race camera: before the renderer. On from
  // the start for --replay; a window game switches them on for a replay picked on the hub.
  ReplayControls replayControls;
  replayControls.SetOn(!options.replay.empty());
  if (!options.headless) loop.AddSubsystem(&replayControls);
  tape.SetControls(&replayControls);
  // The tester's overlay (F3) in a window, after the frame's updates and before the renderer draws.
  std::unique_ptr<DebugOverlay> debugOverlay;
  if (!options.headless) {
    debugOverlay = std::make_unique<DebugOverlay>();
    loop.AddSubsystem(debugOverlay.get());
  }
  std::unique_ptr<fw::RenderSystem> renderer;
  if (window) {
    renderer = std::make_unique<fw::RenderSystem>();
    loop.AddSubsystem(renderer.get());
  }
  StartupTiming startupTiming;
  if (!options.headless) loop.AddSubsystem(&startupTiming);

  RegisterContent();
  RegisterReplaysScreen(dataDir, GameVersionLine(), tape);
  // A headless run without the autopilot has nobody to close the tutorial's panels.
  PlayerHudTutorial::sIsShowingPanels = !options.headless || options.autopilot;
  // The player's sound and display settings, stored by the hub's options, apply from the start.
  DesktopSettings::Apply();
  // The command line's level holds for this run only; the stored one stays as it was.
  if (auto level = RacerAIDifficulty::FromName(options.difficulty)) RacerAIDifficulty::SetCurrent(*level);

  RaceReport report;
  report.seed = seed;
  if (options.autopilot) report.autopilotSkill = options.autopilotSkill;
  if (!options.replay.empty()) report.autopilotSkill = replay.autopilotSkill;
  RaceWatcher* watcher = nullptr;
  // A player's races are kept in the data folder; a headless run keeps only the one it is asked to.
  const bool recording = options.replay.empty() && (!options.headless || !options.record.empty());
  if (recording) tape.Record(options.record, !options.headless, dataDir, seed, &report);
  if (!options.replay.empty()) tape.Play(replay);
  // The recorder reads a race's place and time from the report.
  if (!options.report.empty() || recording) {
    fw::GameObject* obj = fw::GameObject::Create("RaceWatcher");
    fw::GameObject::DontDestroyOnLoad(obj);
    watcher = obj->AddComponent<RaceWatcher>();
    watcher->mReport = &report;
  }
  if (options.autopilot) {
    fw::GameObject* obj = fw::GameObject::Create("Autopilot");
    fw::GameObject::DontDestroyOnLoad(obj);
    obj->AddComponent<Autopilot>(seed, options.autopilotSkill);
  }

  if (!options.race.empty()) {
    if (!fw::SceneManager::IsRegistered(options.race)) {
      Say("the track scene '" + options.race + "' is not registered");
      fw::World::SetCurrent(nullptr);
      fw::LogFile::Close();
      return 2;
    }
    // One race: the run ends where the results would take over.
    fw::GameObject* run = fw::GameObject::Create("RaceRun");
    fw::GameObject::DontDestroyOnLoad(run);
    fw::SceneManager::sceneLoaded().Add(run, [](const std::string& name) {
      if (name == RaceSchedule::kResultsScene) fw::Application::Quit();
    });
    // The hub deals the field's paints; a race from the command line skips it, so a store that never had them
    // dealt gets them in order rather than ten racers in one paint, and the race stays the same.
    VoStats::Instance();
    if (!VoMathEncryption::HasKey(SkiMaterials::RacerKey(1))) {
      // The store scrambles each entry with a key drawn from the game's random numbers: the race must not see it.
      const fw::Random::State random = fw::Random::GetState();
      SkiMaterials::SetOrderedRacerMats();
      fw::Random::SetState(random);
    }
    // A replay hands its race over as it was recorded: a season race as that race of the season.
    if (tape.isPlaying())
      RaceSchedule::LoadRaceAgain(replay.Race());
    else
      RaceSchedule::LoadOneOffRace(options.race, options.laps, options.gate);
    fw::SceneManager::PerformPendingLoad(world);
  } else {
    if (options.season) StopAtSeasonEnd();
    fw::SceneManager::LoadSceneNow(world, kFirstScene);
  }
  sceneLoadGuard.Check();

  const double maxSeconds = options.maxSeconds.value_or(-1.0);
  ScreenshotPlan screenshot(options.screenshot, options.screenshotAt);
  int status = 0;
  if (!options.headless) {
    WindowLoop windowLoop(loop, *window, *renderer);
    windowLoop.SetUncapped(options.noFrameCap);
    windowLoop.SetTellsFocus(options.pausesOnFocusLoss && !options.autopilot && !tape.isPlaying());
    windowLoop.SetReplayControls(&replayControls);
    FrameStats frameStats(options.frameStatsFrom.value_or(0.0));
    if (options.frameStatsFrom) windowLoop.SetFrameStats(&frameStats);
    const ScreenshotFolder screenshots(dataDir);
    windowLoop.SetScreenshotFolder(&screenshots);
    status = windowLoop.Run(maxSeconds, screenshot);
    if (options.frameStatsFrom) fw::Log(frameStats.Line());
  } else {
    while (!fw::Application::quitRequested()) {
      if (maxSeconds >= 0.0 && fw::Time::timeAsDouble() + 1e-9 >= maxSeconds) break;
      // Headless runs draw only the frame they keep.
      bool keep = screenshot.IsDue(fw::Time::timeAsDouble(), kHeadlessFrameTime);
      if (renderer) renderer->SetDrawing(keep);
      loop.Frame(kHeadlessFrameTime);
      if (keep) {
        status = screenshot.Write(*renderer) ? 0 : 1;
        break;
      }
    }
  }
  if (screenshot.active() && !screenshot.taken()) {
    Say(screenshot.MissedMessage());
    status = 1;
  }
  if (sceneLoadGuard.exitStatus() != 0) status = sceneLoadGuard.exitStatus();

  if (watcher) watcher->Close();
  if (!tape.Finish()) status = 1;
  // Timing scripts divide this by the wall time of the whole process.
  if (options.headless) fw::Log("Headless: " + std::to_string(fw::Time::timeAsDouble()) + " game seconds");
  report.ReadSeason();
  loop.Shutdown();
  if (renderer) loop.RemoveSubsystem(renderer.get());
  renderer.reset();
  if (debugOverlay) loop.RemoveSubsystem(debugOverlay.get());
  if (std::string why; !options.report.empty() && !report.Write(options.report, &why)) {
    Say("cannot write the report '" + options.report + "': " + why);
    status = 1;
  }
  bool saved = fw::Prefs::Save();
  fw::World::SetCurrent(nullptr);
  fw::LogFile::Close();
  return saved ? status : 1;
}

}  // namespace frostwake
