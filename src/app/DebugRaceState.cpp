/*
 * Copies the race's state into plain fields for display. Read gathers every racer's distance, then
 * ranks the field twice through GamePlace::Rank: by the distances as they are, and by those the
 * pacing wants. All the lists share one index, with the player at 0.
 */
#include "app/DebugRaceState.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "game/ai/RacerAISkill.h"
#include "game/core/Game.h"
#include "game/race/GamePlace.h"
#include "game/race/GameRace.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {
namespace {

// The gap to the player the pacing wants now, from how far the racer has come (its own sums).
float WantedGap(const RacerAISkill& s, float inDistance) {
  // Moves evenly from the start gap to the end gap: with gaps of 20 and -10, halfway round gives
  // 5. Past the end the end gap holds, and a track distance of 0 gives the start gap.
  const float progress = s.mTrackDistance > 0.0f ? fw::Mathf::Clamp01(inDistance / s.mTrackDistance) : 0.0f;
  return s.mStartDisGoal + (s.mEndDisGoal - s.mStartDisGoal) * progress;
}

}  // namespace

void DebugRaceState::Read() {
  if (Game* game = Game::Instance()) {
    Read(*game);
    return;
  }
  // The other fields keep their last values, so inRace must be checked first.
  inRace = false;
  racers.clear();
}

void DebugRaceState::Read(Game& inGame) {
  inRace = true;
  gate = GameRace::sIsGate;
  gatesHit = 0;
  if (gate) inGame.RequestGateCount(gatesHit);
  fw::GameObject* raceObject = inGame.gameObject();
  raceDistance = 0.0f;
  if (GameRace* rules = raceObject->GetComponent<GameRace>()) raceDistance = rules->raceDistance();
  // Cleared before the check for placing, so a race without it shows no racers rather than old
  // ones.
  racers.clear();
  GamePlace* placing = raceObject->GetComponent<GamePlace>();
  if (!placing) return;
  const std::vector<Vehicle*>& field = placing->racers();
  std::vector<float> distances(field.size(), 0.0f), gaps(field.size(), 0.0f);
  std::vector<bool> dead(field.size(), false), paced(field.size(), false);
  for (size_t k = 0; k < field.size(); ++k) {
    Racer r;
    r.index = static_cast<int>(k);
    field[k]->RequestDistance(r.distance);
    field[k]->RequestIsDead(r.dead);
    distances[k] = r.distance;
    dead[k] = r.dead;
    // Gaps are measured from the player, so racer 0 never gets one.
    if (k > 0)
      if (const RacerAISkill* skill = field[k]->GetComponent<RacerAISkill>()) {
        paced[k] = true;
        gaps[k] = WantedGap(*skill, r.distance);
      }
    racers.push_back(r);
  }
  // Ranking needs the whole field's distances, hence the second loop.
  const std::vector<int> running = GamePlace::Rank(distances, dead);
  const std::vector<int> goals = GoalPlaces(distances, gaps, paced, dead);
  const std::vector<int>& official = placing->officialPlaces();
  for (size_t k = 0; k < racers.size(); ++k) {
    racers[k].place = running[k];
    racers[k].goalPlace = paced[k] ? goals[k] : 0;
    // The official list may be shorter than the field; a racer beyond its end gets 0.
    racers[k].officialPlace = k < official.size() ? official[k] : 0;
  }
}

std::vector<int> DebugRaceState::GoalPlaces(const std::vector<float>& inDistances, const std::vector<float>& inGoalGaps,
                                            const std::vector<bool>& inHasGoal, const std::vector<bool>& inDead) {
  // With distances 500, 510 and 505 and gaps of 30 and -20 for racers 1 and 2, the wanted
  // distances are 500, 530 and 480: places 2, 1 and 3 if nobody is dead.
  std::vector<float> wanted = inDistances;
  const float player = inDistances.empty() ? 0.0f : inDistances[0];
  for (size_t k = 1; k < wanted.size(); ++k)
    if (k < inHasGoal.size() && inHasGoal[k] && k < inGoalGaps.size()) wanted[k] = player + inGoalGaps[k];
  return GamePlace::Rank(wanted, inDead);
}

}  // namespace frostwake
