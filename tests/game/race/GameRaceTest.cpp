/*
 * Checks the rules of a race from countdown to handover: lap messages, race distance, the end of
 * the race and the result passed to the results scene. Tests fire events on the Game hub and read
 * the answers as recorded messages, request results or scene loads. Lap count, gate mode and the
 * last result are static, so they are set before the race is made, and the result outlives it.
 * Ending a race is delayed by three seconds, so those tests have to advance time.
 */
#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "game/track/Track.h"

namespace frostwake::testing {
namespace {

using GameRaceTest = RaceFixture;
using ::testing::ElementsAre;

// Laps to go fall from 5. The fourth crossing leaves 1 and says "Final Lap", the fifth leaves 0
// and says "Finished", and the sixth still counts down to -1 but announces nothing.
TEST_F(GameRaceTest, FiveLapsSayFinalLapAtTheFourthAndFinishedAtTheFifth) {
  MakeRace();
  int lapsDone = 0;
  game->HandleLapsCompleted.Add(game, [&] { ++lapsDone; });
  Frames(1);
  for (int lap = 1; lap <= 3; ++lap) game->FireLapCompleted();
  EXPECT_TRUE(messages.empty());
  game->FireLapCompleted();
  EXPECT_THAT(MessageTexts(), ElementsAre("Final Lap"));
  game->FireLapCompleted();
  EXPECT_THAT(MessageTexts(), ElementsAre("Final Lap", "Finished"));
  EXPECT_EQ(lapsDone, 1);
  EXPECT_TRUE(rules->isRaceEnded());
  // Crossings after the finish change nothing else.
  game->FireLapCompleted();
  EXPECT_EQ(MessageTexts().size(), 2u);
  EXPECT_EQ(lapsDone, 1);
  EXPECT_EQ(rules->lapsToGo(), -1);
}

// The count goes straight from 1 to 0, so no crossing ever leaves one lap to go.
TEST_F(GameRaceTest, OneLapRaceFinishesWithoutFinalLap) {
  GameRace::sLapCount = 1;
  MakeRace();
  game->FireLapCompleted();
  EXPECT_THAT(MessageTexts(), ElementsAre("Finished"));
}

TEST_F(GameRaceTest, GateRaceLapsOnlyCountDown) {
  GameRace::sIsGate = true;
  MakeRace();
  for (int i = 0; i < 6; ++i) game->FireLapCompleted();
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(rules->isRaceEnded());
  EXPECT_EQ(rules->lapsToGo(), -1);
}

TEST_F(GameRaceTest, LapCountRequestAnswersLapsStillToGo) {
  MakeRace();
  // An impossible count, so an unanswered request could not pass for a real answer.
  int laps = -7;
  game->RequestLapCount(laps);
  EXPECT_EQ(laps, 5);
  game->FireLapCompleted();
  game->FireLapCompleted();
  game->RequestLapCount(laps);
  EXPECT_EQ(laps, 3);
}

TEST_F(GameRaceTest, NoLapCountFromTheScheduleUsesTheOverride) {
  GameRace::sLapCount = 0;
  fw::GameObject* race = fw::GameObject::Create("Race");
  {
    // The override is written while the build scope is open, and the braces close the scope before
    // the log and lap count are checked.
    fw::World::BuildScope build(world);
    game = race->AddComponent<Game>();
    rules = race->AddComponent<GameRace>();
    rules->mLapOverride = 2;
  }
  EXPECT_TRUE(fw::LogCapture::Contains("GameRace: Laps Override"));
  int laps = 0;
  game->RequestLapCount(laps);
  EXPECT_EQ(laps, 2);
}

TEST_F(GameRaceTest, RaceDistanceIsTheCircuitTimesTheLaps) {
  for (float length : {1000.0f, 500.0f}) {
    fw::GameObject* piece = fw::GameObject::Create("Piece");
    Track* track = piece->AddComponent<Track>();
    // Gives the two pieces distinct indices: 0 for the long one and 1 for the short one.
    track->mIndex = length > 600.0f ? 0 : 1;
    track->HandleDistanceRequest.Add(piece, [length](float& d) { d = length; });
  }
  MakeRace();
  Frames(1);
  float distance = 0.0f;
  game->RequestTrackDistance(distance);
  // Both pieces are added up before multiplying: (1000 + 500) * 5 = 7500.
  EXPECT_FLOAT_EQ(distance, 1500.0f * 5.0f);
}

TEST_F(GameRaceTest, SeveralEndsHandOverOnceThreeSecondsAfterTheFirst) {
  int resultsLoads = 0;
  fw::SceneManager::Register("Results", [&] { ++resultsLoads; });
  MakeRace();
  game->HandleRacerPlacesRequest.Add(game, [](std::vector<int>& p) { p = {2, 1, 3}; });
  Frames(1);
  const float endAt = fw::Time::time();
  game->FireEndRace();
  Seconds(1.0f);
  game->FireEndRace();
  game->FireLapCompleted();
  // Now 2.9 s after the first end. The next 0.2 s crosses the three-second mark; had the second
  // end restarted the wait, nothing would load until 4 s.
  Seconds(1.9f);
  EXPECT_EQ(resultsLoads, 0);
  EXPECT_EQ(GameRace::sRaceResult(), nullptr);
  Seconds(0.2f);
  EXPECT_EQ(resultsLoads, 1);
  ASSERT_NE(GameRace::sRaceResult(), nullptr);
  EXPECT_FALSE(GameRace::sRaceResult()->mIsGate);
  EXPECT_THAT(GameRace::sRaceResult()->mRacerPlaces, ElementsAre(2, 1, 3));
  EXPECT_NEAR(fw::Time::time() - endAt, 3.0f, 0.2f);
  // Runs well past the point where the second end would have caused a load of its own.
  Seconds(4.0f);
  EXPECT_EQ(resultsLoads, 1);
}

TEST_F(GameRaceTest, GateRaceHandsOverTheGatesHit) {
  GameRace::sIsGate = true;
  fw::SceneManager::Register("Results", [] {});
  MakeRace();
  // A gate race passes on the number of gates hit, so this request is answered here in place of
  // the racers' places.
  game->HandleGateCountRequest.Add(game, [](int& g) { g = 7; });
  game->FireEndRace();
  Seconds(3.1f);
  ASSERT_NE(GameRace::sRaceResult(), nullptr);
  EXPECT_TRUE(GameRace::sRaceResult()->mIsGate);
  EXPECT_EQ(GameRace::sRaceResult()->mGatesHitCount, 7);
}

TEST_F(GameRaceTest, UnansweredPlacesKeepThePreviousRacesAndNoResultsSceneEndsTheRun) {
  fw::SceneManager::Register("Results", [] {});
  MakeRace();
  game->HandleRacerPlacesRequest.Add(game, [](std::vector<int>& p) { p = {1, 2}; });
  game->FireEndRace();
  Seconds(3.1f);
  // The results scene replaced the race. A second race whose places nobody answers, and no
  // results scene this time.
  EXPECT_EQ(Game::Instance(), nullptr);
  // Removes the results scene, so the second race has nowhere to go and asks the application to
  // quit instead.
  fw::SceneManager::Clear();
  MakeRace();
  game->FireEndRace();
  Seconds(3.1f);
  // The static result still holds the first race's places, because an unanswered request does not
  // clear them.
  EXPECT_THAT(GameRace::sRaceResult()->mRacerPlaces, ElementsAre(1, 2));
  EXPECT_TRUE(fw::Application::quitRequested());
}

TEST_F(GameRaceTest, CountdownSaysThreeTwoOneGoHalfASecondApartAfterASecond) {
  MakeRace();
  // Negative means not started yet; the check at 2.4 s relies on it.
  float raceStartAt = -1.0f;
  game->HandleRaceStart.Add(game, [&] { raceStartAt = fw::Time::time(); });
  Frames(2);
  const float t0 = fw::Time::time();
  game->FireStartCountdown();
  Seconds(2.4f);
  EXPECT_LT(raceStartAt, 0.0f);
  Seconds(0.2f);
  ASSERT_THAT(MessageTexts(), ElementsAre("3", "2", "1", "Go!!!"));
  // Messages can only come on a frame, so each may be up to one frame late, plus a little for
  // rounding.
  const float frame = 1.0f / 30.0f + 1e-4f;
  EXPECT_NEAR(messages[0].second - t0, 1.0f, frame);
  EXPECT_NEAR(messages[1].second - t0, 1.5f, frame);
  EXPECT_NEAR(messages[2].second - t0, 2.0f, frame);
  EXPECT_NEAR(messages[3].second - t0, 2.5f, frame);
  // The start event and "Go!!!" belong to the same frame, so their times match exactly and need no
  // frame of tolerance.
  EXPECT_FLOAT_EQ(raceStartAt, messages[3].second);
}

}  // namespace
}  // namespace frostwake::testing
