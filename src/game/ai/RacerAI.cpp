/*
 * Assembles an AI racer from components when its object wakes, and switches it to the race state
 * when the game announces the start. The states are all added in Awake, before OnGameStart asks
 * for one by its kType.
 */
#include "game/ai/RacerAI.h"

#include "game/ai/RacerAIDifficulty.h"
#include "game/ai/RacerAIPace.h"
#include "game/ai/RacerAIRocket.h"
#include "game/ai/RacerAIStates.h"
#include "game/ai/VehicleAI.h"
#include "game/ai/VehicleAIPath.h"
#include "game/core/Game.h"

namespace frostwake {

void RacerAI::Awake() {
  fw::GameObject* g = gameObject();
  g->AddComponent<VehicleAI>();
  // The path is looked up, not added; without one the tuned look-ahead distances are skipped.
  if (auto* path = GetComponent<VehicleAIPath>()) {
    const RacerAITuning& tuning = RacerAIDifficulty::CurrentTuning();
    path->mMinLookAhead = tuning.minLookAhead;
    path->mMaxLookAhead = tuning.maxLookAhead;
  }
  g->AddComponent<RacerAIRocket>();
  g->AddComponent<RacerAISkill>();
  // Normal's racers keep the pace they were built with and make no mistakes: nothing to add.
  if (!RacerAIDifficulty::CurrentTuning().isPlain()) g->AddComponent<RacerAIPace>();
  g->AddComponent<RacerAIStateRace>();
  g->AddComponent<RacerAIStateRecover>();
  g->AddComponent<RacerAIStateTrafficLeft>();
  g->AddComponent<RacerAIStateTrafficLeftRight>();
  g->AddComponent<RacerAIStateTrafficRight>();
  // If there is no Game at this moment, nothing is subscribed and OnGameStart will not be called
  // through it.
  if (Game* game = Game::Instance()) game->HandleRaceStart.Add(this, &RacerAI::OnGameStart);
}

void RacerAI::OnGameStart() {
  if (auto* ai = GetComponent<VehicleAI>()) ai->FireChangeState(&RacerAIStateRace::kType);
}

}  // namespace frostwake
