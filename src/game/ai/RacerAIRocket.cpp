/*
 * Drives the thrust in two layers: a stage base in mThrust, set at the race start and raised at
 * lap lines, and a skill term that Pace lays over it every mWait seconds. Start has to fetch the
 * lap count before OnGameStart spends the first stage. Each thrust sent to the vehicle passes
 * through OwnShare, so a racer's pace and a stutter scale base and skill term alike.
 */
#include "game/ai/RacerAIRocket.h"

#include "engine/math/Mathf.h"
#include "engine/scene/World.h"
#include "game/ai/RacerAI.h"
#include "game/ai/RacerAIDifficulty.h"
#include "game/ai/RacerAIPace.h"
#include "game/core/Game.h"
#include "game/player/Player.h"
#include "game/player/PlayerRocket.h"
#include "game/vehicle/ItemTrigger.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {

void RacerAIRocket::Awake() {
  mRacerAI = GetComponent<RacerAI>();
  const RacerAITuning& tuning = RacerAIDifficulty::CurrentTuning();
  mSkillThrust = tuning.skillThrust;
  mSkillDrag = tuning.skillDrag;
  mVehicle = GetComponent<Vehicle>();
  if (mVehicle) mVehicle->HandleEnterItemTrigger.Add(this, &RacerAIRocket::OnEnterItemTrigger);
  if (Game* game = Game::Instance()) game->HandleRaceStart.Add(this, &RacerAIRocket::OnGameStart);
}

void RacerAIRocket::Start() {
  mPace = GetComponent<RacerAIPace>();
  if (fw::World* world = gameObject()->world())
    if (Player* player = world->FindObjectOfType<Player>()) mPlayerVehicle = player->GetComponent<Vehicle>();
  if (Game* game = Game::Instance()) game->RequestLapCount(mStageCount);
}

void RacerAIRocket::OnGameStart() {
  // The launch spends one stage: of 3 laps, 2 are left for lap lines, and the last crossing finds
  // 0 and adds nothing.
  mStageCount -= 1;
  mThrust = PlayerRocket::sStageThrust + PlayerRocket::kBaseThrust;
  if (mVehicle) {
    mVehicle->FireSetThrust(OwnShare(mThrust));
    mVehicle->FireRocketBoost();
  }
  StartRoutine(Pace());
}

void RacerAIRocket::OnEnterItemTrigger(ItemTrigger* inTrigger) {
  if (!inTrigger || inTrigger->mType != ItemTrigger::Type::kFinish || mStageCount <= 0) return;
  mThrust = fw::Mathf::Clamp(mThrust + PlayerRocket::sStageThrust, 0.0f, PlayerRocket::kMaxThrust);
  if (mVehicle) {
    mVehicle->FireSetThrust(OwnShare(mThrust));
    mVehicle->FireRocketBoost();
  }
  mStageCount -= 1;
}

// mSkillDrag is itself negative, so the sign of s is flipped: s = -0.5 with a drag of -10 gives
// -5, a cut in thrust.
float RacerAIRocket::PacedThrust(float s) const { return mThrust + (s >= 0.0f ? mSkillThrust * s : mSkillDrag * -s); }

float RacerAIRocket::OwnShare(float inThrust) const { return mPace ? inThrust * mPace->thrustShare() : inThrust; }

fw::Routine RacerAIRocket::Pace() {
  while (enabled()) {
    float s = 0.0f;
    if (mRacerAI) mRacerAI->RequestSkill(s);
    // The stage thrust stays the base; each step puts the skill term on top of it afresh.
    if (mVehicle) mVehicle->FireSetThrust(OwnShare(PacedThrust(s)));
    co_await fw::Wait(mWait);
  }
}

}  // namespace frostwake
