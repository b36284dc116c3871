#include "game/ai/RacerAISkill.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/ai/RacerAI.h"
#include "game/ai/RacerAIDifficulty.h"
#include "game/core/Game.h"
#include "game/player/Player.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {

using fw::Mathf;

void RacerAISkill::Awake() {
  mVehicle = GetComponent<Vehicle>();
  mLaneSpeed = RacerAIDifficulty::CurrentTuning().laneSpeed;
  mLaneReach = RacerAIDifficulty::CurrentTuning().laneReach;
  if (auto* hub = GetComponent<RacerAI>()) {
    hub->HandleSkillRequest.Add(this, &RacerAISkill::OnSkillRequest);
    hub->HandleSkillLevel.Add(this, &RacerAISkill::OnSkillLevel);
  }
}

void RacerAISkill::Start() { StartRoutine(FindRaceLength()); }

fw::Routine RacerAISkill::FindRaceLength() {
  if (fw::World* world = gameObject()->world())
    if (Player* player = world->FindObjectOfType<Player>()) mPlayerVehicle = player->GetComponent<Vehicle>();
  // The race rules work out the race length when they first become active.
  co_await fw::NextFrame();
  if (Game* game = Game::Instance()) game->RequestTrackDistance(mTrackDistance);
}

void RacerAISkill::OnSkillLevel(Level inLevel) {
  const int level = static_cast<int>(inLevel);
  // Any other value keeps the goals it had.
  if (level >= 0 && level <= static_cast<int>(Level::kFollow)) {
    const RacerAITuning::Goals& goals = RacerAIDifficulty::CurrentTuning().goals[level];
    mStartDisGoal = goals.start;
    mEndDisGoal = goals.end;
  }
  // Skill divides by this difference, so until a level arrives it is 0 and the skill stays 0.
  mTotalDis = mStartDisGoal - mEndDisGoal;
}

float RacerAISkill::Skill() const {
  float a = 0.0f, p = 0.0f;
  if (mVehicle) mVehicle->RequestDistance(a);
  if (mPlayerVehicle) mPlayerVehicle->RequestDistance(p);
  // While the track length is unknown, progress stays 0 and the start goal applies.
  float progress = mTrackDistance > 0.0f ? Mathf::Clamp01(a / mTrackDistance) : 0.0f;
  float wanted = mStartDisGoal + (mEndDisGoal - mStartDisGoal) * progress;
  if (mTotalDis == 0.0f) return 0.0f;
  // With goals 30 and 10, halfway round the wanted lead is 20; player at 500 and racer at 510 give
  // (20 + 500 - 510) / 20 = 0.5.
  return Mathf::Clamp((wanted + p - a) / mTotalDis, -1.0f, 1.0f);
}

void RacerAISkill::OnSkillRequest(float& inSkill) { inSkill = Skill(); }

void RacerAISkill::AdjustCenterOffset(float& lane, const fw::Vector3& left, const fw::Vector3& right,
                                      const fw::Vector3& centre, float v) {
  float s = Skill();
  float dR = (centre - right).magnitude();
  float dL = (centre - left).magnitude();
  if (dR == 0.0f) dR = 0.0001f;
  if (dL == 0.0f) dL = 0.0001f;
  float dt = fw::Time::deltaTime();
  if (s > 0.0f) {
    // Behind: back to the middle of the line, and stop there.
    if (lane < 0.0f)
      lane = Mathf::Clamp(lane + v / dL * dt, -1.0f, 0.0f);
    else
      lane = Mathf::Clamp(lane - v / dR * dt, 0.0f, 1.0f);
  } else {
    // On pace or ahead: out towards the roomier half.
    // A lane already further out than the reach stays where it is rather than jump in.
    float step = lane >= 0.0f ? v / dR * dt : v / dL * dt;
    float bound = Mathf::Max(mLaneReach, Mathf::Abs(lane));
    lane = Mathf::Clamp(dR > dL ? lane + step : lane - step, -bound, bound);
  }
}

}  // namespace frostwake
