/*
 * Covers VoMathRange, which keeps a value between two bounds and draws random numbers from them,
 * and VoMathDeck, which draws card ids by weight. A deck moves drawn cards from an active to an
 * inactive list and shuffles them back when the active one runs out. Random tests seed the
 * generator first so that their draws repeat from run to run.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/math/Random.h"
#include "engine/scene/Log.h"
#include "game/util/VoMathDeck.h"
#include "game/util/VoMathRange.h"

namespace frostwake {
namespace {

TEST(VoMathRangeTest, KeepsTheValueInside) {
  VoMathRange r(5.0f, 2.0f);  // min raises the value to 5, max then lowers it to 2
  EXPECT_FLOAT_EQ(r.value(), 2.0f);
  VoMathRange a(0.0f, 10.0f);
  a.SetValue(7.0f);
  EXPECT_FLOAT_EQ(a.value(), 7.0f);
  VoMathRange b(0.0f, 5.0f);
  b.SetValue(7.0f);
  EXPECT_FLOAT_EQ(b.value(), 5.0f);
  b.SetValue(-1.0f);
  EXPECT_FLOAT_EQ(b.value(), 0.0f);
  b.SetMin(3.0f);
  EXPECT_FLOAT_EQ(b.value(), 3.0f);
  // The bound set last wins: max 1 pulls the value down although min is still 3. The distance is
  // then 2, not -2.
  b.SetMax(1.0f);
  EXPECT_FLOAT_EQ(b.value(), 1.0f);
  EXPECT_FLOAT_EQ(b.distance(), 2.0f);
  VoMathRange stored(1.0f, 4.0f, 9.0f);  // from data: clamped
  EXPECT_FLOAT_EQ(stored.value(), 4.0f);
}

TEST(VoMathRangeTest, RandomDraws) {
  fw::Random::InitState(11);
  VoMathRange unit(0.0f, 1.0f);
  // An int draw excludes the upper bound, so a range of 0 to 1 can give nothing but 0.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(unit.GetRandomInt(), 0);
  VoMathRange r(-2.7f, 3.9f);  // truncated to -2..3, 3 excluded
  std::set<int> seen;
  for (int i = 0; i < 500; ++i) {
    seen.insert(r.GetRandomInt());
    const float f = r.GetRandomFloat();
    EXPECT_GE(f, -2.7f);
    EXPECT_LE(f, 3.9f);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(VoMathDeckTest, CardsIdsAndLists) {
  VoMathDeck deck(3, 1.0f);
  EXPECT_EQ(deck.activeCards(), 3);
  deck.AddCards(2, 0.5f);
  EXPECT_EQ(deck.mActiveCards.back().mId, 4);
  deck.RemoveCard(1);
  deck.AddCard(2.0f);  // id = count so far
  EXPECT_EQ(deck.mActiveCards.back().mId, 4);
  deck.SetProbability(0, 9.0f);
  EXPECT_FLOAT_EQ(deck.mActiveCards.front().mProbability, 9.0f);
  deck.SetProbability(77, 1.0f);  // absent: nothing
  deck.RemoveCard(77);
  EXPECT_EQ(deck.activeCards(), 5);
}

TEST(VoMathDeckTest, DrawsFollowTheWeightsAndSeeEveryCardBeforeRepeats) {
  fw::Random::InitState(5);
  VoMathDeck one(1, 1.0f);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(one.GetCard(true), 0);  // shuffled back every draw

  VoMathDeck deck(4, 1.0f);
  for (int round = 0; round < 20; ++round) {
    std::set<int> seen;
    for (int i = 0; i < 4; ++i) seen.insert(deck.GetCard(true));
    EXPECT_EQ(seen.size(), 4u);
    // The fourth draw leaves the deck empty; the refill waits for the next GetCard, which is why
    // each round starts with all four cards.
    EXPECT_EQ(deck.activeCards(), 0);
    EXPECT_EQ(deck.inactiveCards(), 4);
  }

  VoMathDeck weighted;
  weighted.AddCard(1.0f);
  weighted.AddCard(3.0f);
  weighted.AddCard(0.0f);  // never drawn
  std::map<int, int> counts;
  // Passing false keeps the drawn card active, so the weights stay 1, 3 and 0 and card 1 is
  // expected in 3 / 4 of the draws. The tolerance of 0.04 is nearly six standard deviations for
  // 4000 draws.
  for (int i = 0; i < 4000; ++i) ++counts[weighted.GetCard(false)];
  EXPECT_EQ(counts[2], 0);
  EXPECT_NEAR(counts[1] / 4000.0, 0.75, 0.04);
}

TEST(VoMathDeckTest, ShuffleReturnsTheLastSetAsideFirstAndAnEmptyDeckSaysSo) {
  VoMathDeck deck;
  // The inactive list is filled by hand to fix its order. Shuffle takes cards from the back, so 0,
  // 1, 2 returns as 2, 1, 0.
  deck.mInactiveCards = {Card(0, 1), Card(1, 1), Card(2, 1)};
  deck.Shuffle();
  ASSERT_EQ(deck.activeCards(), 3);
  EXPECT_EQ(deck.mActiveCards[0].mId, 2);
  EXPECT_EQ(deck.mActiveCards[2].mId, 0);
  VoMathDeck empty;
  // Clearing the log first ensures that the message found below comes from this draw; the id -1
  // marks that no card was available.
  fw::LogCapture::Clear();
  EXPECT_EQ(empty.GetCard(true), -1);
  EXPECT_TRUE(fw::LogCapture::Contains("VoMathDeck: GetCard: the deck holds no cards"));
}

}  // namespace
}  // namespace frostwake
