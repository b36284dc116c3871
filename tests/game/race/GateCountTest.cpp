// Counting the gates of a gate race and ending it: before the start, after a miss, at the tenth
// gate, at the player's crash, and the hand-over of the count.
#include "RaceFixture.h"
#include "engine/scene/Log.h"
#include "game/core/VoSound.h"
#include "game/race/GameGates.h"

namespace frostwake::testing {
namespace {

using ::testing::ElementsAre;

class GateCountTest : public RaceFixture {
 protected:
  void MakeGateRace(bool inIsGate = true) {
    GameRace::sIsGate = inIsGate;
    MakeRace();
    gates = game->gameObject()->AddComponent<GameGates>();
    sound = fw::GameObject::Create("Sounds")->AddComponent<VoSound>();
    sound->mIsDebugLog = true;  // says what it was asked to play
    game->HandleEndRace.Add(game, [this] { ++ends; });
    game->HandleGateCountChanged.Add(game, [this](int n) { counts.push_back(n); });
    Frames(1);
  }
  void Hits(int n) {
    for (int i = 0; i < n; ++i) game->FireGateHit();
  }
  int Asked() {
    int n = -1;
    game->RequestGateCount(n);
    return n;
  }

  GameGates* gates = nullptr;
  VoSound* sound = nullptr;
  int ends = 0;
  std::vector<int> counts;
};

TEST_F(GateCountTest, TenCleanPassesEndTheRaceWithTenGates) {
  MakeGateRace();
  game->FireRaceStart();
  Hits(9);
  EXPECT_EQ(ends, 0);
  Hits(1);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(gates->isGateCountMaxed());
  EXPECT_THAT(counts, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
  EXPECT_EQ(MessageTexts().size(), 10u);
  EXPECT_EQ(MessageTexts().back(), "Hit");
  EXPECT_TRUE(fw::LogCapture::Contains("AudioSource GateHit"));
  // Nothing counts after the tenth.
  Hits(2);
  game->FireGateMiss();
  EXPECT_EQ(Asked(), 10);
  EXPECT_EQ(counts.size(), 10u);
  // The count is handed over three seconds after the end.
  Seconds(3.1f);
  ASSERT_NE(GameRace::sRaceResult(), nullptr);
  EXPECT_TRUE(GameRace::sRaceResult()->mIsGate);
  EXPECT_EQ(GameRace::sRaceResult()->mGatesHitCount, 10);
}

TEST_F(GateCountTest, BeforeTheStartNeitherHitsNorMissesCount) {
  MakeGateRace();
  Hits(3);
  game->FireGateMiss();
  EXPECT_EQ(Asked(), 0);
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(gates->isMissed());
  EXPECT_TRUE(messages.empty());
  game->FireRaceStart();
  Hits(1);
  EXPECT_EQ(Asked(), 1);
}

TEST_F(GateCountTest, TheFirstMissEndsTheRaceAndNothingCountsAfterIt) {
  MakeGateRace();
  game->FireRaceStart();
  Hits(4);
  game->FireGateMiss();
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(gates->isMissed());
  EXPECT_EQ(MessageTexts().back(), "Miss");
  EXPECT_TRUE(fw::LogCapture::Contains("AudioSource GateMiss"));
  Hits(3);
  EXPECT_EQ(Asked(), 4);
  EXPECT_TRUE(rules->isRaceEnded());
}

TEST_F(GateCountTest, APlayersCrashEndsTheRaceEvenBeforeTheStart) {
  MakeGateRace();
  game->FirePlayerCrash();
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(gates->isMissed());
  EXPECT_TRUE(rules->isRaceEnded());
  game->FireRaceStart();
  Hits(1);
  EXPECT_EQ(Asked(), 0);
}

TEST_F(GateCountTest, AGateCountedAtTheCrashStays) {
  // A pass too close to the post: the gate counts, then the crash ends the race.
  MakeGateRace();
  game->FireRaceStart();
  Hits(2);
  game->FireGateHit();
  game->FirePlayerCrash();
  Seconds(3.1f);
  EXPECT_EQ(GameRace::sRaceResult()->mGatesHitCount, 3);
}

TEST_F(GateCountTest, ALapRaceHasNoGateCount) {
  MakeGateRace(false);
  game->FireRaceStart();
  Hits(3);
  game->FireGateMiss();
  EXPECT_EQ(Asked(), -1);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace frostwake::testing
