#pragma once
// A deck of weighted cards for draws without (or with) repeats: drawn cards can be set aside until
// the deck runs out and shuffles them back.
#include <cstdint>
#include <vector>

namespace frostwake {

struct Card {
  Card(int32_t inId, float inProbability) : mId(inId), mProbability(inProbability) {}
  int32_t mId;
  float mProbability;  // a relative weight
};

class VoMathDeck {
 public:
  VoMathDeck() = default;
  // inCount cards with ids 0..inCount-1 of one weight.
  VoMathDeck(int inCount, float inProbability);

  int activeCards() const { return static_cast<int>(mActiveCards.size()); }
  int inactiveCards() const { return static_cast<int>(mInactiveCards.size()); }

  // A new active card; its id is the number of cards so far.
  void AddCard(float inProbability);
  void AddCards(int inCount, float inProbability);
  void SetProbability(int inCardId, float inProbability);
  void RemoveCard(int inId);
  // Every set-aside card back to the end of the active list, the last set aside first.
  void Shuffle();
  // A weighted draw; the card's id. With inIsCardRemoved the card is set aside. -1 for an empty deck.
  int GetCard(bool inIsCardRemoved);

  std::vector<Card> mActiveCards;
  std::vector<Card> mInactiveCards;
};

}  // namespace frostwake
