// The hub's Replays screen over a folder of kept replays: newest first, each race in the player's
// words, the best finished run of each race marked, a damaged or another build's file one refused
// line that cannot be picked, other files left out; an empty folder says so. Watch plays the one
// chosen from the hub and the game comes back to the hub after, as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameByHandFixture.h"
#include "app/HubReplays.h"
#include "app/RaceReport.h"
#include "app/RaceTape.h"
#include "app/Replay.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Text.h"
#include "game/ai/RacerAIDifficulty.h"
#include "game/frontend/ReplayList.h"
#include "game/hud/PlayerHudTutorial.h"
#include "game/race/RaceSchedule.h"
#include "support/ChildProcess.h"
#include "support/ReadFile.h"

namespace frostwake {
namespace {

namespace fs = std::filesystem;

const std::string kGame = "frostwake test";

Replay Race(const char* inTrack, bool inGate, const char* inRecorded, bool inFinished, int inPlace, double inSeconds) {
  Replay r;
  r.game = kGame;
  r.track = inTrack;
  r.laps = inGate ? 5 : 1;
  r.gate = inGate;
  r.recorded = inRecorded;
  r.finished = inFinished;
  r.place = inPlace;
  r.seconds = inSeconds;
  r.steps = {0.0f, 0.5f};
  return r;
}

class HubReplaysTest : public testing::GameByHandFixture {
 protected:
  void SetUp() override {
    GameByHandFixture::SetUp();
    dir = fs::temp_directory_path() / ("frostwake-hub-replays-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "replays");
  }
  void TearDown() override {
    PlayerHudTutorial::sIsShowingPanels = true;
    GameByHandFixture::TearDown();
    fs::remove_all(dir);
  }
  void Put(const std::string& inName, const std::string& inText) {
    std::ofstream(dir / "replays" / inName, std::ios::binary) << inText;
  }
  // The screen on its own, as the hub's button opens it.
  void OpenScreen(const std::string& inGame) {
    fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
    fw::Application::SetHeadless(true);
    fw::Screen::SetSize(1280, 720);
    fw::World::SetCurrent(&world);
    for (fw::Subsystem* s : std::vector<fw::Subsystem*>{&input, &ui}) loop.AddSubsystem(s);
    RegisterContent();
    RegisterReplaysScreen(dir.string(), inGame, tape);
    ASSERT_TRUE(fw::SceneManager::LoadSceneNow(world, ReplayList::kScene));
    list = fw::GameObject::Find(std::string("/") + ReplayList::kScene)->GetComponent<ReplayList>();
    ASSERT_NE(list, nullptr);
    Frames(2);
  }
  fw::GameObject* Widget(const std::string& inPath) {
    return list->gameObject()->FindChild(std::string(ReplayList::kSafeArea) + inPath);
  }
  std::string TextAt(const std::string& inPath) {
    fw::GameObject* g = Widget(inPath);
    fw::Text* t = g ? g->GetComponent<fw::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  // Row n's columns as shown, joined by bars.
  std::string RowText(int inRow) {
    const std::string row = "List/Row" + std::to_string(inRow) + "/";
    std::string line;
    for (const char* column : ReplayList::kColumns) line += TextAt(row + column) + "|";
    return line;
  }

  fs::path dir;
  RaceTape tape;
  ReplayList* list = nullptr;
};

TEST_F(HubReplaysTest, ListsTheFolderNewestFirstWithEachRacesBestMarkedAndUnreadableFilesAsOneLine) {
  Put("20270101-080000-Oval.replay", Race("Oval", false, "2027-01-01T08:00:10Z", true, 3, 20.5).ToText());
  Put("20270102-090000-Oval.replay", Race("Oval", false, "2027-01-02T09:00:10Z", true, 2, 78.25).ToText());
  Put("20270102-100000-Cliff.replay", Race("Cliff", true, "2027-01-02T10:00:10Z", true, 0, 125.4).ToText());
  // Left early, and quicker for it: not the best.
  Put("20270103-070000-Oval.replay", Race("Oval", false, "2027-01-03T07:00:10Z", false, 0, 9.0).ToText());
  std::string damaged = Race("Peak", false, "2027-01-03T08:00:10Z", true, 1, 60.0).ToText();
  damaged[damaged.find("\nplace ") + 7] = '7';
  Put("20270103-080000-Peak.replay", damaged);
  Replay other = Race("Oval", false, "2027-01-03T09:00:10Z", true, 1, 10.0);
  other.game = "frostwake 0.0.1";
  Put("20270103-090000-Oval.replay", other.ToText());
  Put("notes.txt", "not a replay\n");
  Put("20270104-000000-Oval.replay.part", Race("Oval", false, "2027-01-04T00:00:10Z", true, 1, 5.0).ToText());

  const std::vector<ReplayList::Entry> entries = ReplayEntries(ReplayShelf(dir.string()).Read(kGame));
  const struct {
    std::string file, race, date, place, time;
    bool best, refused;
  } expected[] = {
      {"20270103-090000-Oval.replay", "20270103-090000-Oval.replay: it was recorded by frostwake 0.0.1", "", "", "",
       false, true},
      {"20270103-080000-Peak.replay", "20270103-080000-Peak.replay: ", "", "", "", false, true},
      {"20270103-070000-Oval.replay", "Oval, 1 lap", "2027-01-03 07:00", "Left", "-", false, false},
      {"20270102-100000-Cliff.replay", "Cliff, Gate Chase", "2027-01-02 10:00", "-", "2:05.40", true, false},
      {"20270102-090000-Oval.replay", "Oval, 1 lap", "2027-01-02 09:00", "2nd", "1:18.25", false, false},
      {"20270101-080000-Oval.replay", "Oval, 1 lap", "2027-01-01 08:00", "3rd", "0:20.50", true, false},
  };
  ASSERT_EQ(entries.size(), std::size(expected));
  for (size_t i = 0; i < entries.size(); ++i) {
    const ReplayList::Entry& e = entries[i];
    SCOPED_TRACE(expected[i].file);
    EXPECT_EQ(fs::path(e.path).filename().string(), expected[i].file);
    EXPECT_EQ(e.race.rfind(expected[i].race, 0), 0u) << e.race;
    EXPECT_EQ(e.isRefused, expected[i].refused);
    if (e.isRefused) continue;
    EXPECT_EQ(e.race, expected[i].race);
    EXPECT_EQ(e.date, expected[i].date);
    EXPECT_EQ(e.place, expected[i].place);
    EXPECT_EQ(e.time, expected[i].time);
    EXPECT_EQ(e.isBest, expected[i].best);
  }

  // The screen shows the same, a page at a time, the first that can be played chosen.
  OpenScreen(kGame);
  EXPECT_EQ(RowText(0).rfind("20270103-090000-Oval.replay: it was recorded by", 0), 0u) << RowText(0);
  EXPECT_EQ(RowText(2), "> Oval, 1 lap|2027-01-03 07:00|Left|-||");
  EXPECT_EQ(RowText(3), "Cliff, Gate Chase|2027-01-02 10:00|-|2:05.40|Best|");
  EXPECT_EQ(RowText(4), "Oval, 1 lap|2027-01-02 09:00|2nd|1:18.25||");
  EXPECT_EQ(TextAt("List/Count"), "1-5 of 6");
  EXPECT_EQ(TextAt("List/Message"), "");
  // A refused line takes no choice; the arrows step over it and scroll to the last line.
  ClickAt(*Widget("List/Row1"), 8);
  EXPECT_EQ(list->chosen(), 2);
  TapKey(fw::kKeyDownArrow, 2);
  for (int i = 0; i < 3; ++i) ClickAt(*Widget("List/DownButton"), 8);
  EXPECT_EQ(list->chosen(), 5);
  EXPECT_EQ(RowText(4), "> Oval, 1 lap|2027-01-01 08:00|3rd|0:20.50|Best|");
  for (int i = 0; i < 5; ++i) ClickAt(*Widget("List/UpButton"), 8);
  EXPECT_EQ(list->chosen(), 2);
  EXPECT_EQ(list->firstRow(), 0);
  ClickAt(*Widget("List/Row3"), 8);
  EXPECT_EQ(list->chosen(), 3);
  // Watch hands the chosen race to the tape, which loads it.
  ClickAt(*Widget("WatchButton"), 8);
  EXPECT_TRUE(tape.isPlayingFromHub());
  EXPECT_EQ(RaceSchedule::raceToRun().mTrackScene, "Cliff");
  EXPECT_TRUE(RaceSchedule::raceToRun().mIsGate);
}

TEST_F(HubReplaysTest, AnEmptyFolderSaysSoAndEscapeGoesBackToTheHub) {
  OpenScreen(kGame);
  EXPECT_EQ(TextAt("List/Message"), "No replays yet: every race you finish or leave is kept here.");
  EXPECT_FALSE(Widget("List/Row0")->activeSelf());
  EXPECT_EQ(list->chosen(), -1);
  ClickAt(*Widget("WatchButton"), 8);
  EXPECT_FALSE(tape.isPlayingFromHub());
  TapKey(fw::kKeyEscape, 4);
  EXPECT_EQ(Scene(), RaceSchedule::kHubScene);
}

// A race the game recorded headless, watched from the hub in a running game: the same race to the byte
// of its report, and then the hub again with the game's settings where they were and nothing recorded.
TEST_F(HubReplaysTest, AReplayWatchedFromTheHubIsTheRecordedRaceAndThenTheHubComesBack) {
  const fs::path recorded = dir / "replays" / "20270101-000000-Oval.replay", report = dir / "recorded.json";
  testsupport::RunResult run = testsupport::Run(
      {FROSTWAKE_BINARY, "--headless", "--autopilot", "--race", "Oval", "--laps", "1", "--seed", "4", "--difficulty",
       "hard", "--data-dir", (dir / "recording").string(), "--record", recorded.string(), "--report", report.string()});
  ASSERT_EQ(run.status, 0) << run.output;
  std::string game = VersionText();
  game.pop_back();

  fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
  fw::Application::SetHeadless(true);
  fw::Screen::SetSize(1280, 720);
  fw::World::SetCurrent(&world);
  // The tape before the input, as the game has it.
  for (fw::Subsystem* s : std::vector<fw::Subsystem*>{&tape, &input, &ui, &physics, &audio}) loop.AddSubsystem(s);
  RegisterContent();
  RegisterReplaysScreen(dir.string(), game, tape);
  RaceReport watched;
  fw::GameObject* watcher = fw::GameObject::Create("RaceWatcher");
  fw::GameObject::DontDestroyOnLoad(watcher);
  watcher->AddComponent<RaceWatcher>()->mReport = &watched;
  ASSERT_TRUE(fw::SceneManager::LoadSceneNow(world, RaceSchedule::kHubScene));
  Frames(20);
  fw::GameObject* hub = fw::GameObject::Find("/Hub");
  ASSERT_NE(hub, nullptr);
  ClickAt(*hub->FindChild("Canvas/Safe area/ReplaysButton"), 4);
  ASSERT_TRUE(Until([&] { return Scene() == ReplayList::kScene; }, 2.0)) << Scene();
  list = fw::GameObject::Find(std::string("/") + ReplayList::kScene)->GetComponent<ReplayList>();
  ASSERT_EQ(list->chosen(), 0);
  ClickAt(*Widget("WatchButton"), 4);
  ASSERT_TRUE(Until([&] { return Scene() == "Oval"; }, 5.0)) << Scene();
  EXPECT_EQ(RacerAIDifficulty::current(), Difficulty::kHard);
  EXPECT_FALSE(fw::Analytics::enabled()) << "a race watched again sends no race events";
  ASSERT_TRUE(Until([&] { return Scene() == RaceSchedule::kHubScene; }, 90.0)) << Scene();
  watcher->GetComponent<RaceWatcher>()->Close();

  EXPECT_FALSE(tape.isPlayingFromHub());
  EXPECT_EQ(RacerAIDifficulty::current(), Difficulty::kNormal);
  EXPECT_TRUE(fw::Analytics::enabled());
  EXPECT_TRUE(PlayerHudTutorial::sIsShowingPanels);
  const std::string text = watched.ToJson(), races = text.substr(0, text.find("], \"season\""));
  const std::string want = testsupport::ReadFile(report);
  EXPECT_EQ(races, want.substr(0, want.find("], \"season\"")));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "replays"), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace frostwake
