/*
 * Checks the season's rules without any screen: which race comes next, when an advert holds it
 * back, and how progress is stored and read back. The tests write the stored index and flags, call
 * LoadRace or NextRace, and read the outcome from the statics of Loader and GameRace and from the
 * saved values. LoadRace marks a season race as raced and NextRace clears that mark as it
 * advances, and this pair keeps a race from being counted twice.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/persistence/VoMathEncryption.h"
#include "game/persistence/VoStats.h"
#include "game/race/GameRace.h"
#include "game/race/Loader.h"
#include "game/race/RaceSchedule.h"
#include "game/services/LoomDeck.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

// The fixture runs no frames, so a load that was asked for stays pending, where Loaded can read
// it.
class RaceScheduleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    LoomDeck::Reset();
    RegisterContent();
    Loader::sTrackName.clear();
  }
  void TearDown() override {
    // The objects are destroyed while their world is still current. The platform goes back to the
    // desktop because some tests switch it to a phone.
    world.DestroyAll();
    LoomDeck::Reset();
    fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
    fw::SceneManager::Clear();
    fw::World::SetCurrent(nullptr);
    fw::Prefs::Reset();
  }
  // Both tutorials played, the season at index i.
  void SeasonAt(int index) {
    RaceSchedule::SetIsTutorialGateShown(true);
    RaceSchedule::SetIsTutorialRaceShown(true);
    VoMathEncryption::SetInt(RaceSchedule::kRaceKey, index);
  }
  // Where LoadRace sent the game: "" when nothing loads (yet).
  std::string Loaded() {
    // The statics keep the values of an earlier race, so they mean something only while a load is
    // pending. Index 0 of the season gives "Oval gate 5".
    if (!fw::SceneManager::loadPending()) return "";
    return Loader::sTrackName + (GameRace::sIsGate ? " gate " : " lap ") + std::to_string(GameRace::sLapCount);
  }
  VoStatInt* Int(const std::string& key) { return VoStats::Instance()->GetIntStat(key); }

  fw::World world;
};

TEST_F(RaceScheduleTest, TableFollowsTheSeasonPattern) {
  ASSERT_EQ(RaceSchedule::raceCount(), 24);
  struct Row {
    int index;
    const char* track;
    const char* shown;
    bool gate;
    int laps;
  };
  // In these rows even indices are gate races and odd ones lap races on the same tracks. Rows 11
  // and 12 stand on either side of the season's middle, where the tracks start again at Oval and
  // the length drops from 5 to 3.
  const Row rows[] = {{0, "Oval", "Oval", true, 5},          {1, "Oval", "Oval", false, 5},
                      {4, "OvalUp", "Sky Oval", true, 5},    {7, "LoopForest", "Loop Slopes", false, 5},
                      {8, "Cliff", "Cliff Hanger", true, 5}, {11, "Peak", "Twisted Peak", false, 5},
                      {12, "Oval", "Oval", true, 3},         {13, "Oval", "Oval", false, 3},
                      {23, "Peak", "Twisted Peak", false, 3}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.index);
    const RaceSchedule::Race& race = RaceSchedule::kRaces[static_cast<size_t>(r.index)];
    EXPECT_EQ(race.trackName(), r.track);
    EXPECT_EQ(race.trackPresentationName(), r.shown);
    EXPECT_EQ(race.isGate(), r.gate);
    // A lap race has 0 gates, but a gate race still has a length, which is why Loaded can say
    // "gate 5".
    EXPECT_EQ(race.maxGates(), r.gate ? 10 : 0);
    EXPECT_EQ(race.length(), r.laps);
  }
}

TEST_F(RaceScheduleTest, TutorialsComeFirstWhateverTheIndex) {
  VoMathEncryption::SetInt(RaceSchedule::kRaceKey, 9);
  // Starts out false, so the true found below can only have come from LoadRace.
  VoStats::Instance()->GetBoolStat("IsReRaceAllowed")->SetStat(false);
  RaceSchedule::LoadRace();
  EXPECT_EQ(Loaded(), "Oval gate 5");
  EXPECT_TRUE(VoStats::Instance()->GetBoolStat("IsReRaceAllowed")->value());

  RaceSchedule::SetIsTutorialGateShown(true);
  RaceSchedule::LoadRace();
  EXPECT_EQ(Loaded(), "Oval lap 5");
  // The tutorials leave the season alone.
  EXPECT_EQ(RaceSchedule::currentRace(), 9);
  // Were the flag set by a tutorial, the next visit to the pre-race screen would move the season
  // on to 10.
  EXPECT_FALSE(RaceSchedule::isCurrentRaceRaced());

  RaceSchedule::SetIsTutorialRaceShown(true);
  // With both tutorials done, the untouched index 9 finally counts: the lap race on Cliff, and the
  // first load here that marks a race as raced.
  RaceSchedule::LoadRace();
  EXPECT_EQ(Loaded(), "Cliff lap 5");
  EXPECT_TRUE(RaceSchedule::isCurrentRaceRaced());
}

TEST_F(RaceScheduleTest, AdvertBeforeTheFirstThreeRacesOnly) {
  // The phones show it and load the race when it closes; the desktop shows none and loads at once.
  int adverts = 0;
  // (The simulation's advert, which closes inside the call; Android's closes through its call list.)
  for (fw::RuntimePlatform platform : {fw::RuntimePlatform::kIos, fw::RuntimePlatform::kDesktop}) {
    const bool phone = platform != fw::RuntimePlatform::kDesktop;
    fw::Application::SetPlatform(platform);
    for (int index : {0, 1, 2}) {
      SCOPED_TRACE(std::string(phone ? "phone " : "desktop ") + std::to_string(index));
      // Drops the load left pending by the pass before, which Loaded would otherwise still report.
      // The content is then registered anew.
      fw::SceneManager::Clear();
      RegisterContent();
      Loader::sTrackName.clear();
      SeasonAt(index);
      RaceSchedule::SetIsCurrentRaceRaced(false);
      RaceSchedule::LoadRace();
      ++adverts;
      const std::string race =
          RaceSchedule::kRaces[static_cast<size_t>(index)].trackName() + (index % 2 == 0 ? " gate 5" : " lap 5");
      EXPECT_EQ(LoomDeck::isAdPending(), phone);
      EXPECT_EQ(Loaded(), phone ? "" : race);
      // The race counts as raced when it loads, not when its advert is asked for.
      EXPECT_EQ(RaceSchedule::isCurrentRaceRaced(), !phone);
      // On the desktop there is no advert to close, and the call must leave the loaded race as it
      // is.
      LoomDeck::DismissAd();
      EXPECT_EQ(Loaded(), race);
      EXPECT_TRUE(RaceSchedule::isCurrentRaceRaced());
      EXPECT_EQ(fw::LogCapture::Count("ad before race"), adverts);
    }

    fw::SceneManager::Clear();
    RegisterContent();
    // Index 3 is the first race without an advert, so even the phone loads it at once and the log
    // count stays the same.
    SeasonAt(3);
    RaceSchedule::LoadRace();
    EXPECT_FALSE(LoomDeck::isAdPending());
    EXPECT_EQ(Loaded(), "Infinity lap 5");
    EXPECT_EQ(fw::LogCapture::Count("ad before race"), adverts);
  }
}

TEST_F(RaceScheduleTest, PressingNextTwiceUnderTheAdvertLoadsOnce) {
  fw::Application::SetPlatform(fw::RuntimePlatform::kIos);
  SeasonAt(0);
  RaceSchedule::LoadRace();
  RaceSchedule::LoadRace();
  // The second call is turned down while the first advert is up. It must not be queued either: one
  // dismissal leaves none pending.
  EXPECT_TRUE(fw::LogCapture::Contains("You can only show one ad at a time"));
  LoomDeck::DismissAd();
  EXPECT_EQ(Loaded(), "Oval gate 5");
  EXPECT_FALSE(LoomDeck::isAdPending());
}

TEST_F(RaceScheduleTest, NextRaceAdvancesAndWrapsTheSeason) {
  SeasonAt(5);
  // Points run from 7 for racer 0 to 16 for racer 9, so racer 3 must still have 10 after an
  // advance in the middle of the season.
  for (int n = 0; n < 10; ++n) Int("Racer" + std::to_string(n) + "Points")->SetStat(7 + n);
  RaceSchedule::SetIsCurrentRaceRaced(true);
  RaceSchedule::NextRace();
  EXPECT_EQ(RaceSchedule::currentRace(), 6);
  EXPECT_FALSE(RaceSchedule::isCurrentRaceRaced());
  EXPECT_EQ(Int("Racer3Points")->value(), 10);

  SeasonAt(22);
  EXPECT_FALSE(RaceSchedule::isLastRace());
  SeasonAt(23);
  EXPECT_TRUE(RaceSchedule::isLastRace());
  // A place other than 10, so the 10 expected below shows that the new season reset it.
  Int("Racer0Place")->SetStat(2);
  RaceSchedule::NextRace();
  EXPECT_EQ(RaceSchedule::currentRace(), 0);
  // currentRace also gives 0 for an unreadable index. The default of -1 here tells a 0 that was
  // really stored from one that is missing.
  EXPECT_EQ(VoMathEncryption::GetInt(RaceSchedule::kRaceKey, -1), 0);
  for (int n = 0; n < 10; ++n) EXPECT_EQ(Int("Racer" + std::to_string(n) + "Points")->value(), 0) << n;
  EXPECT_EQ(Int("Racer0Place")->value(), 10);
  EXPECT_EQ(VoMathEncryption::GetInt("Racer0Place", -1), 10);  // saved at once
}

TEST_F(RaceScheduleTest, TamperedOrForeignIndexReadsAsTheFirstRace) {
  SeasonAt(13);
  EXPECT_EQ(RaceSchedule::currentRace(), 13);
  // The plain write goes round VoMathEncryption, so what was stored to vouch for 13 does not fit
  // 20. The index is refused although 20 would be a real race.
  fw::Prefs::SetInt(RaceSchedule::kRaceKey, 20);  // edited by hand: the check fails
  EXPECT_EQ(RaceSchedule::currentRace(), 0);
  EXPECT_EQ(RaceSchedule::trackName(), "Oval");
  // Passing the check is not enough: the index must also lie from 0 to 23. This value is too high,
  // and the -1 below too low.
  VoMathEncryption::SetInt(RaceSchedule::kRaceKey, 40);  // checks out, but no such race
  EXPECT_EQ(RaceSchedule::currentRace(), 0);
  VoMathEncryption::SetInt(RaceSchedule::kRaceKey, -1);
  EXPECT_EQ(RaceSchedule::currentRace(), 0);
}

TEST_F(RaceScheduleTest, TwoVisitsOfThePreRaceScreenAdvanceOnce) {
  SeasonAt(4);
  // Index 4 is past the races with adverts, so the race loads inside this call and is marked as
  // raced at once.
  RaceSchedule::LoadRace();  // loaded, then abandoned
  // What the pre-race screen does when it opens.
  auto visit = [] {
    if (RaceSchedule::isCurrentRaceRaced()) RaceSchedule::NextRace();
  };
  // The first visit goes from 4 to 5 and clears the mark; the second finds no mark and changes
  // nothing.
  visit();
  visit();
  EXPECT_EQ(RaceSchedule::currentRace(), 5);
}

TEST_F(RaceScheduleTest, FlagsReadOnlyTheirOwnValues) {
  // The tutorial flags are plain preferences under keys of their own, so setting the gate tutorial
  // must leave the race tutorial undone.
  fw::Prefs::SetInt(RaceSchedule::kTutorialGateKey, 2);  // any value but 0 counts as done
  EXPECT_TRUE(RaceSchedule::isTutorialGateShown());
  EXPECT_FALSE(RaceSchedule::isTutorialRaceShown());
  VoMathEncryption::SetInt(RaceSchedule::kRaceRacedKey, 2);  // only 1 counts as raced
  EXPECT_FALSE(RaceSchedule::isCurrentRaceRaced());
  RaceSchedule::SetIsCurrentRaceRaced(true);
  // The setter has to store exactly 1, as no other value reads back as raced.
  EXPECT_EQ(VoMathEncryption::GetInt(RaceSchedule::kRaceRacedKey, 0), 1);
}

}  // namespace
}  // namespace frostwake
