/*
 * Fills a new deck on each call, one card per entry in order, so the drawn card's id is the
 * entry's index.
 */
#include "game/util/VoSceneLocator.h"

#include "engine/scene/GameObject.h"
#include "game/util/VoMathDeck.h"

namespace frostwake {

std::string VoSceneLocator::GetName() const {
  if (mRandomInfos.empty()) return gameObject()->name();
  VoMathDeck deck;
  for (const TemplateInfo& info : mRandomInfos) deck.AddCard(info.mProbability);
  const int card = deck.GetCard(false);
  return card < 0 ? gameObject()->name() : mRandomInfos[card].mName;
}

}  // namespace frostwake
