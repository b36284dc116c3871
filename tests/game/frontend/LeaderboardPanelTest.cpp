/*
 * Checks the line of text that sums up the season under way, built from a points stat, a place
 * stat and the schedule's position in the store. Each case registers templates for the stats it
 * wants, and only then asks for VoStats, sets the values and compares the line. Clearing between
 * cases keeps one case's stats from reaching the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/frontend/LeaderboardPanel.h"
#include "game/persistence/VoMathEncryption.h"
#include "game/persistence/VoStatInt.h"
#include "game/persistence/VoStats.h"
#include "game/race/RaceSchedule.h"

namespace frostwake {
namespace {

// The player's season totals as stats, and the schedule's position in the store.
class LeaderboardPanelTest : public ::testing::Test {
 protected:
  LeaderboardPanelTest() {
    fw::World::SetCurrent(&world);
    Clear();
  }
  ~LeaderboardPanelTest() override {
    Clear();
    // This body runs before the member world is destroyed, so the current world never points at a
    // dead one.
    fw::World::SetCurrent(nullptr);
  }
  // No stats, no store: the next case starts from nothing.
  void Clear() {
    world.DestroyAll();
    fw::Resources::Clear();
    fw::Prefs::Reset();
  }
  static void AddIntStat(const std::string& inKey) {
    // The lambda keeps its own copy of the key, because it runs when the template is used, after
    // this call has returned.
    fw::Resources::AddTemplate("Stats/" + inKey,
                               [inKey](fw::GameObject& root) { root.AddComponent<VoStatInt>()->mKey = inKey; });
  }

  fw::World world;
};

TEST_F(LeaderboardPanelTest, TheSeasonUnderWayCountsTheRacesRunAndFallsBackWhenAStatIsMissing) {
  struct Case {
    bool hasPoints, hasPlace;
    int raceIndex;
    bool isRaced;
    const char* line;
  };
  // The count is the race index, plus one if that race has been run: 5 and false give 5, 23 and
  // true give 24. A count of zero or a missing points stat gives the short line, while a missing
  // place reads as 10th.
  for (Case c : {Case{true, true, 0, false, "This season: no race yet"},
                 Case{true, true, 0, true, "This season: 34 points, 3rd place, after 1 of 24 races"},
                 Case{true, true, 5, false, "This season: 34 points, 3rd place, after 5 of 24 races"},
                 Case{true, true, 23, true, "This season: 34 points, 3rd place, after 24 of 24 races"},
                 Case{true, false, 5, false, "This season: 34 points, 10th place, after 5 of 24 races"},
                 Case{false, true, 5, false, "This season: no race yet"}}) {
    SCOPED_TRACE(c.line);
    if (c.hasPoints) AddIntStat("Racer0Points");
    if (c.hasPlace) AddIntStat("Racer0Place");
    VoStats* stats = VoStats::Instance();
    if (c.hasPoints) stats->GetIntStat("Racer0Points")->SetStat(34);
    if (c.hasPlace) stats->GetIntStat("Racer0Place")->SetStat(3);
    VoMathEncryption::SetInt(RaceSchedule::kRaceKey, c.raceIndex);
    RaceSchedule::SetIsCurrentRaceRaced(c.isRaced);
    EXPECT_EQ(LeaderboardPanel::CurrentSeasonLine(), c.line);
    Clear();
  }
}

}  // namespace
}  // namespace frostwake
