// Recorded races run again through the game itself: a headless race and its replay give the same
// report to the byte; a window race steered with the keys gives, replayed headless, the same places
// and times; a replay that is damaged or from another build is refused before anything is made.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/Replay.h"
#include "support/ChildProcess.h"
#include "support/ReadFile.h"

namespace frostwake {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;

std::string Game() {
  std::string v = VersionText();
  v.pop_back();
  return v;
}

// The report's races, without the season block that follows them.
std::string Races(const std::string& inReport) {
  const size_t end = inReport.find("], \"season\"");
  return end == std::string::npos ? std::string() : inReport.substr(0, end);
}

class ReplayRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("frostwake-replay-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  testsupport::RunResult Run(std::vector<std::string> inArgs, const std::string& inData) {
    inArgs.insert(inArgs.begin(), FROSTWAKE_BINARY);
    inArgs.insert(inArgs.end(), {"--data-dir", (dir / inData).string()});
    return testsupport::Run(inArgs);
  }
  fs::path dir;
};

TEST_F(ReplayRunTest, AHeadlessRaceAndItsReplayGiveTheSameReportToTheByte) {
  const std::vector<std::vector<std::string>> races = {
      {"--race", "Oval", "--laps", "1", "--seed", "3"},
      {"--race", "Cliff", "--gate", "--laps", "1", "--seed", "1", "--difficulty", "hard"},
      // Hard's racers err from streams of their own (here one of them crashes): the replay brings them back.
      {"--race", "Peak", "--laps", "3", "--seed", "9", "--difficulty", "hard"},
      // A weaker autopilot's run: the replay's report names its skill too.
      {"--race", "Oval", "--laps", "1", "--seed", "5", "--autopilot-skill", "0.5"},
  };
  int n = 0;
  for (std::vector<std::string> race : races) {
    const std::string name = std::to_string(n++);
    const fs::path recorded = dir / (name + ".replay"), first = dir / (name + "-a.json"),
                   again = dir / (name + "-b.json");
    race.insert(race.end(), {"--headless", "--autopilot", "--report", first.string(), "--record", recorded.string()});
    testsupport::RunResult a = Run(race, name + "-a");
    ASSERT_EQ(a.status, 0) << a.output;
    // A fresh folder, with its tutorial panels due: the replay starts the race where the recording did.
    testsupport::RunResult b =
        Run({"--headless", "--replay", recorded.string(), "--report", again.string()}, name + "-b");
    ASSERT_EQ(b.status, 0) << b.output;
    const std::string report = ReadFile(first);
    EXPECT_NE(report.find("\"finished\":true"), std::string::npos) << report;
    EXPECT_EQ(ReadFile(again), report) << race[1];
    Replay replay;
    std::string why;
    ASSERT_TRUE(Replay::Read(recorded.string(), Game(), replay, why)) << why;
    EXPECT_TRUE(replay.finished);
    EXPECT_GT(replay.steps.size(), 100u);
    // Headless runs keep only the race they are asked to.
    EXPECT_FALSE(fs::exists(dir / (name + "-a") / "replays"));
  }
}

TEST_F(ReplayRunTest, ADamagedOrForeignReplayIsRefusedWithOneLineAndNothingMade) {
  const fs::path recorded = dir / "race.replay";
  ASSERT_EQ(
      Run({"--headless", "--autopilot", "--race", "Oval", "--laps", "1", "--record", recorded.string()}, "rec").status,
      0);
  const std::string good = ReadFile(recorded);
  std::string damaged = good;
  damaged[damaged.find("\nsteps ") - 3] ^= 1;  // a digit of the start frame
  Replay foreign;
  std::string why;
  ASSERT_TRUE(Replay::Parse(good, Game(), foreign, why)) << why;
  foreign.game = "frostwake 0.0.1";
  struct Case {
    std::string name, text, says;
  } cases[] = {
      {"damaged", damaged, "damaged"},
      {"cut", good.substr(0, good.size() / 3), "damaged"},
      {"foreign", foreign.ToText(), "recorded by frostwake 0.0.1, this is " + Game()},
      {"report", "{\"races\":[]}\n", "not a Frostwake replay"},
  };
  for (const Case& c : cases) {
    const fs::path file = dir / (c.name + ".replay");
    std::ofstream(file, std::ios::binary) << c.text;
    testsupport::RunResult r = Run({"--headless", "--replay", file.string()}, c.name);
    EXPECT_EQ(r.status, 1) << c.name << ": " << r.output;
    EXPECT_NE(r.output.find("cannot play the replay"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    EXPECT_FALSE(fs::exists(dir / c.name)) << "no data folder for a refused replay";
  }
  testsupport::RunResult missing = Run({"--headless", "--replay", (dir / "none.replay").string()}, "none");
  EXPECT_EQ(missing.status, 1) << missing.output;
}

// Presses and releases keys in the window's event queue at wall times from when the window opened,
// as a player's fingers would, while the game runs on the test's own thread.
class KeyFingers {
 public:
  struct Stroke {
    double at;
    SDL_Keycode key;
    bool down;
  };
  explicit KeyFingers(std::vector<Stroke> inStrokes)
      : mThread([this, strokes = std::move(inStrokes)] { Play(strokes); }) {}
  ~KeyFingers() {
    mStop = true;
    mThread.join();
  }
  int pressed() const { return mPressed; }

 private:
  void Play(const std::vector<Stroke>& inStrokes) {
    using namespace std::chrono;
    void* sdl = nullptr;
    using WasInit = Uint32 (*)(Uint32);
    const auto giveUp = steady_clock::now() + seconds(120);
    while (!mStop && steady_clock::now() < giveUp) {
      // The game opens SDL with its first window: until then there is no queue to put keys in.
      sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
      if (sdl) {
        auto wasInit = reinterpret_cast<WasInit>(dlsym(sdl, "SDL_WasInit"));
        if (wasInit && wasInit(SDL_INIT_VIDEO)) break;
        dlclose(sdl);
        sdl = nullptr;
      }
      std::this_thread::sleep_for(milliseconds(20));
    }
    if (!sdl) return;
    auto push = reinterpret_cast<int (*)(SDL_Event*)>(dlsym(sdl, "SDL_PushEvent"));
    const auto start = steady_clock::now();
    for (const Stroke& s : inStrokes) {
      while (!mStop && steady_clock::now() < start + duration<double>(s.at))
        std::this_thread::sleep_for(milliseconds(5));
      if (mStop || !push) break;
      SDL_Event e{};
      e.type = s.down ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.keysym.sym = s.key;
      if (push(&e) == 1 && s.down) ++mPressed;
    }
    dlclose(sdl);
  }

  std::atomic<bool> mStop{false};
  std::atomic<int> mPressed{0};
  std::thread mThread;
};

// Steering only; and the same with two pauses (Escape, then Escape again): one in the countdown, one
// mid-race taken with a key held into it and the other arrow tapped on the pause panel, as a player
// picking its buttons does. A pause holds the race and changes nothing in it.
TEST_F(ReplayRunTest, AWindowRaceSteeredByKeysReplaysHeadlessWithTheSameReport) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display for a window run";
  const std::vector<KeyFingers::Stroke> steering = {
      {3.0, SDLK_RIGHT, true}, {4.5, SDLK_RIGHT, false}, {6.0, SDLK_LEFT, true}, {7.0, SDLK_LEFT, false},
      {9.0, SDLK_d, true},     {9.4, SDLK_d, false},     {11.0, SDLK_a, true},   {12.5, SDLK_a, false}};
  std::vector<KeyFingers::Stroke> paused = steering;
  paused.insert(paused.begin() + 4, {{7.3, SDLK_RIGHT, true},
                                     {7.5, SDLK_ESCAPE, true},
                                     {7.6, SDLK_ESCAPE, false},
                                     {7.7, SDLK_RIGHT, false},
                                     {7.8, SDLK_LEFT, true},
                                     {7.9, SDLK_LEFT, false},
                                     {8.5, SDLK_ESCAPE, true},
                                     {8.6, SDLK_ESCAPE, false}});
  paused.insert(
      paused.begin(),
      {{0.8, SDLK_ESCAPE, true}, {0.9, SDLK_ESCAPE, false}, {1.5, SDLK_ESCAPE, true}, {1.6, SDLK_ESCAPE, false}});
  const struct {
    const char* name;
    std::vector<KeyFingers::Stroke> strokes;
  } cases[] = {{"steered", steering}, {"paused", paused}};
  for (const auto& c : cases) {
    const fs::path data = dir / c.name;
    // The tutorial's panels read already, as on a player's second race: the keys only steer.
    fs::create_directories(data);
    std::ofstream(data / "prefs") << "i\tTutorialRace\t1\ni\tTutoiralGate\t1\n";
    const fs::path recorded = dir / (std::string(c.name) + ".replay"), first = dir / (std::string(c.name) + ".json"),
                   again = dir / (std::string(c.name) + "-again.json");
    Options o;
    o.race = "Oval";
    o.laps = 1;
    o.seed = 5;
    o.seedGiven = true;
    o.dataDir = data.string();
    o.report = first.string();
    o.record = recorded.string();
    o.width = 480;
    o.height = 270;
    o.pausesOnFocusLoss = false;  // other tests' windows on the display take the focus
    int status = 0;
    int pressed = 0;
    {
      KeyFingers fingers(c.strokes);
      status = RunGame(o);
      pressed = fingers.pressed();
    }
    const std::string log = ReadFile(data / "frostwake.log");
    if (status != 0 && log.find("cannot open a window") != std::string::npos) GTEST_SKIP() << log;
    ASSERT_EQ(status, 0) << log;
    EXPECT_EQ(pressed, static_cast<int>(c.strokes.size() / 2)) << c.name;
    Replay replay;
    std::string why;
    ASSERT_TRUE(Replay::Read(recorded.string(), Game(), replay, why)) << why;
    // The keys reached the race: both ways, as far as the keyboard's axis goes.
    EXPECT_TRUE(std::any_of(replay.steps.begin(), replay.steps.end(), [](float s) { return s >= 1.0f; }));
    EXPECT_TRUE(std::any_of(replay.steps.begin(), replay.steps.end(), [](float s) { return s <= -0.9f; }));
    EXPECT_EQ(replay.holds.empty(), std::string(c.name) == "steered") << c.name;
    // A player's race is kept in the data folder as well.
    EXPECT_TRUE(fs::exists(data / "replays"));

    testsupport::RunResult b =
        Run({"--headless", "--replay", recorded.string(), "--report", again.string()}, std::string(c.name) + "-again");
    ASSERT_EQ(b.status, 0) << b.output;
    const std::string windowReport = ReadFile(first);
    EXPECT_NE(windowReport.find("\"finished\":true"), std::string::npos) << windowReport;
    EXPECT_FALSE(Races(windowReport).empty()) << windowReport;
    EXPECT_EQ(Races(ReadFile(again)), Races(windowReport)) << c.name;
  }
}

}  // namespace
}  // namespace frostwake
