/*
 * Draws cards at random by relative weight from an active list and can move each drawn card to an
 * inactive one. When the active list runs out, GetCard calls Shuffle to bring the inactive cards
 * back before drawing. Editing by id searches both lists, so a card can be changed or removed
 * while set aside; an unknown id changes nothing.
 */
#include "game/util/VoMathDeck.h"

#include "engine/math/Random.h"
#include "engine/scene/Log.h"

namespace frostwake {

VoMathDeck::VoMathDeck(int inCount, float inProbability) { AddCards(inCount, inProbability); }

void VoMathDeck::AddCard(float inProbability) {
  mActiveCards.emplace_back(static_cast<int32_t>(mActiveCards.size() + mInactiveCards.size()), inProbability);
}

void VoMathDeck::AddCards(int inCount, float inProbability) {
  for (int i = 0; i < inCount; ++i) AddCard(inProbability);
}

void VoMathDeck::SetProbability(int inCardId, float inProbability) {
  for (auto* list : {&mActiveCards, &mInactiveCards})
    for (Card& c : *list)
      if (c.mId == inCardId) {
        c.mProbability = inProbability;
        return;
      }
}

void VoMathDeck::RemoveCard(int inId) {
  for (auto* list : {&mActiveCards, &mInactiveCards})
    for (auto it = list->begin(); it != list->end(); ++it)
      if (it->mId == inId) {
        list->erase(it);
        return;
      }
}

void VoMathDeck::Shuffle() {
  for (auto it = mInactiveCards.rbegin(); it != mInactiveCards.rend(); ++it) mActiveCards.push_back(*it);
  mInactiveCards.clear();
}

int VoMathDeck::GetCard(bool inIsCardRemoved) {
  if (mActiveCards.empty()) Shuffle();
  if (mActiveCards.empty()) {
    fw::LogError("VoMathDeck: GetCard: the deck holds no cards");
    return -1;
  }
  const float r = fw::Random::value();
  float total = 0.0f;
  for (const Card& c : mActiveCards) total += c.mProbability;
  size_t pick = 0;
  float running = 0.0f;
  for (size_t k = 0; k < mActiveCards.size(); ++k) {
    running += mActiveCards[k].mProbability;
    // Weights 1 and 3 give thresholds 0.25 and 1, so r = 0.5 draws the second card. When no
    // threshold exceeds r, pick stays at the first card.
    if (r < running / total) {
      pick = k;
      break;
    }
  }
  // Copied before the erase, which would leave a reference pointing at another card or past the
  // end.
  const Card card = mActiveCards[pick];
  if (inIsCardRemoved) {
    mInactiveCards.push_back(card);
    mActiveCards.erase(mActiveCards.begin() + static_cast<long>(pick));
  }
  return card.mId;
}

}  // namespace frostwake
