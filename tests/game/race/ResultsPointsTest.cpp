/*
 * Checks the arithmetic behind the results screens without a world or a race. Gains per race are
 * worked out from a GameRace::Result, totals are turned into places, and places into card offsets.
 * Racers are identified by their index in every list, with the player at index 0 in a gate race.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "game/race/ResultsLeaderboard.h"
#include "game/race/ResultsRace.h"
#include "game/util/VoUtil.h"

namespace frostwake {
namespace {

TEST(ResultsTextTest, GatesAndPlacesReadAsTheyShould) {
  struct Row {
    int gates;
    const char* place;
    const char* points;
  };
  // Only a count of exactly one takes the singular; zero is plural.
  for (const Row& r : {Row{0, "0 Gates", "+0 Points"}, Row{1, "1 Gate", "+1 Point"}, Row{7, "7 Gates", "+7 Points"}}) {
    EXPECT_EQ(ResultsRace::GatePlaceText(r.gates), r.place);
    EXPECT_EQ(ResultsRace::GatePointText(r.gates), r.points);
  }
  // A place p earns 11 - p points: first 10, third 8, tenth 1, which also brings in the singular.
  EXPECT_EQ(VoUtil::GetPlaceString(1) + " " + ResultsRace::LapPointText(1), "1st +10 Points");
  EXPECT_EQ(VoUtil::GetPlaceString(3) + " " + ResultsRace::LapPointText(3), "3rd +8 Points");
  EXPECT_EQ(VoUtil::GetPlaceString(10) + " " + ResultsRace::LapPointText(10), "10th +1 Point");
}

TEST(ResultsPlacesTest, EqualTotalsShareAPlaceAndStackDownwards) {
  // Two racers on 12 behind one on 15.
  std::vector<int> points = {12, 15, 12, 0, 0, 0, 0, 0, 0, 0};
  std::vector<int> places = ResultsLeaderboard::PlacesFor(points);
  // A place is one more than the number of racers with a higher total. The two on 12 have one
  // racer above them and are second; the seven on 0 have three above them and are fourth, so third
  // place is left out.
  EXPECT_EQ(places, (std::vector<int>{2, 1, 2, 4, 4, 4, 4, 4, 4, 4}));
  // Cards stand one unit apart from 4.5 for the first down to -4.5 for the tenth. Equal places are
  // stacked in index order: racer 9 has six tied racers before it, so 5.5 - 4 - 6 = -4.5.
  EXPECT_FLOAT_EQ(ResultsLeaderboard::GetOffset(1, places), 4.5f);
  EXPECT_FLOAT_EQ(ResultsLeaderboard::GetOffset(0, places), 3.5f);
  EXPECT_FLOAT_EQ(ResultsLeaderboard::GetOffset(2, places), 2.5f);   // one card below the first tie
  EXPECT_FLOAT_EQ(ResultsLeaderboard::GetOffset(9, places), -4.5f);  // the last of seven tied, at tenth
}

// All totals at zero is a special case. The usual rule would put everybody in first place, so
// places 1 to 10 are given out by index instead.
TEST(ResultsPlacesTest, BeforeTheFirstRaceTheCardsStandInRacerOrder) {
  std::vector<int> none(10, 0);
  std::vector<int> previous = ResultsLeaderboard::PreviousPlacesFor(none);
  EXPECT_EQ(previous, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  for (int k = 0; k < 10; ++k) EXPECT_FLOAT_EQ(ResultsLeaderboard::GetOffset(k, previous), 4.5f - k);
  // Once anyone has points, everybody without shares the place below them.
  std::vector<int> some(10, 0);
  some[4] = 3;
  EXPECT_EQ(ResultsLeaderboard::PreviousPlacesFor(some), (std::vector<int>{2, 2, 2, 2, 1, 2, 2, 2, 2, 2}));
}

class ResultsGainsTest : public ::testing::Test {
 protected:
  void HandOver(bool inIsGate, int inGates, std::vector<int> inPlaces) {
    result.mIsGate = inIsGate;
    result.mGatesHitCount = inGates;
    result.mRacerPlaces = std::move(inPlaces);
  }
  std::vector<int> Gains() const { return ResultsLeaderboard::RaceGains(&result, 10); }
  GameRace::Result result;
};

TEST_F(ResultsGainsTest, LapRacePointsRunFromTenForFirstToOneForTenth) {
  HandOver(false, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  EXPECT_EQ(Gains(), (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
  // The places are listed by racer, not by finishing order: racer 0 came tenth and gets 1, racer 1
  // won and gets 10.
  HandOver(false, 0, {10, 1, 9, 2, 8, 3, 7, 4, 6, 5});
  EXPECT_EQ(Gains(), (std::vector<int>{1, 10, 2, 9, 3, 8, 4, 7, 5, 6}));
}

TEST_F(ResultsGainsTest, NoRaceOrAShortResultAddsNothingForTheMissing) {
  EXPECT_EQ(ResultsLeaderboard::RaceGains(nullptr, 10), std::vector<int>(10, 0));
  // Three racers placed: the others were not in the race.
  HandOver(false, 0, {2, 1, 3});
  EXPECT_EQ(Gains(), (std::vector<int>{2, 3, 1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ResultsGainsTest, GateRacePlayerGainsItsGatesAndTheOthersDrawWithinTheGates) {
  // The places stay empty because a gate race takes no points from them.
  HandOver(true, 6, {});
  fw::Random::InitState(7);
  // One counter for each possible score from 0 to 10. The others may score more than the player's
  // 6, since their limit is the ten gates of the race.
  std::vector<int> seen(11, 0);
  for (int run = 0; run < 400; ++run) {
    std::vector<int> gains = Gains();
    ASSERT_EQ(gains[0], 6);
    for (int k = 1; k < 10; ++k) {
      ASSERT_GE(gains[k], 0);
      ASSERT_LE(gains[k], 10);
      ++seen[static_cast<size_t>(gains[k])];
    }
  }
  // Both ends are reached; the lower scores are rarer, since three draws in four start at 5 or 7.
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[10], 0);
  EXPECT_LT(seen[1], seen[8]);
}

// With 4 gates a band starting at 5 or 7 would lie above the highest score allowed, yet the draw
// must stay within 0 to 4. With no gates only 0 is left.
TEST(ResultsGateDrawTest, TheFloorOfEachBandHoldsForOtherGateCounts) {
  fw::Random::InitState(3);
  for (int run = 0; run < 200; ++run) {
    int drawn = ResultsLeaderboard::DrawGateRacerPoints(4);
    ASSERT_GE(drawn, 0);
    ASSERT_LE(drawn, 4);
    ASSERT_EQ(ResultsLeaderboard::DrawGateRacerPoints(0), 0);
  }
}

}  // namespace
}  // namespace frostwake
