// The report's watcher over a run of two races: what it says of the second race is what a watcher that
// came in only for that race says, so nothing of the first race (its last leader, its clocks) leaks in.
#include <gtest/gtest.h>

#include <string>

#include "app/Autopilot.h"
#include "app/GameByHandFixture.h"
#include "app/RaceReport.h"
#include "game/hud/PlayerHudTutorial.h"
#include "game/race/RaceSchedule.h"

namespace frostwake {
namespace {

class RaceWatcherTest : public testing::GameByHandFixture {
 protected:
  void TearDown() override {
    PlayerHudTutorial::sIsShowingPanels = true;
    GameByHandFixture::TearDown();
  }
  RaceWatcher* Watch(RaceReport& inReport) {
    fw::GameObject* obj = fw::GameObject::Create("RaceWatcher");
    fw::GameObject::DontDestroyOnLoad(obj);
    RaceWatcher* watcher = obj->AddComponent<RaceWatcher>();
    watcher->mReport = &inReport;
    return watcher;
  }
  // One lap of Oval, driven by the autopilot, to its results.
  bool RunRace() {
    RaceSchedule::LoadOneOffRace("Oval", 1, false);
    return Until([&] { return Scene() == "Oval"; }, 5.0) &&
           Until([&] { return Scene() == RaceSchedule::kResultsScene; }, 120.0);
  }
};

std::string Json(const RaceRecord& inRace) {
  RaceReport one;
  one.races.push_back(inRace);
  return one.ToJson();
}

TEST_F(RaceWatcherTest, TheSecondRaceOfARunIsReportedAsIfItWereTheOnlyOne) {
  fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
  fw::Application::SetHeadless(true);
  fw::Screen::SetSize(1280, 720);
  fw::World::SetCurrent(&world);
  for (fw::Subsystem* s : std::vector<fw::Subsystem*>{&input, &ui, &physics, &audio}) loop.AddSubsystem(s);
  RegisterContent();
  // Nobody reads the tutorial's panels here: the races start by themselves.
  PlayerHudTutorial::sIsShowingPanels = false;
  fw::GameObject* pilot = fw::GameObject::Create("Autopilot");
  fw::GameObject::DontDestroyOnLoad(pilot);
  pilot->AddComponent<Autopilot>(3u);

  RaceReport whole, second;
  RaceWatcher* all = Watch(whole);
  ASSERT_TRUE(RunRace()) << Scene();
  RaceWatcher* late = Watch(second);
  ASSERT_TRUE(RunRace()) << Scene();
  all->Close();
  late->Close();
  ASSERT_EQ(whole.races.size(), 2u);
  ASSERT_EQ(second.races.size(), 1u);
  EXPECT_TRUE(second.races[0].finished) << Json(second.races[0]);
  EXPECT_GT(whole.races[0].leaderChanges + second.races[0].leaderChanges, 0);
  EXPECT_EQ(whole.races[1].leaderChanges, second.races[0].leaderChanges) << Json(whole.races[0]);
  EXPECT_EQ(Json(whole.races[1]), Json(second.races[0]));
}

}  // namespace
}  // namespace frostwake
