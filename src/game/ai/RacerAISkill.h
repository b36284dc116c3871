#pragma once
// Paces an opponent against the player. Its skill level sets how far ahead of or behind the player it
// wants to be at the start and at the finish; the gap error becomes a skill value in [-1, 1]: positive
// when it is behind where it wants to be, negative when ahead.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace frostwake {

class RacerAI;
class Vehicle;

class RacerAISkill : public fw::Component {
 public:
  enum class Level : int { kHigh = 0, kMed = 1, kLow = 2, kFollow = 3 };

  float mEndDisGoal = 0.0f;
  float mStartDisGoal = 0.0f;
  float mTotalDis = 0.0f;
  float mTrackDistance = 0.0f;
  Vehicle* mPlayerVehicle = nullptr;
  Vehicle* mVehicle = nullptr;
  // How fast the racer states slide the paced lane (2 at Normal), taken when the racer is made.
  float mLaneSpeed = 2.0f;
  // How far out a racer ahead lets its lane drift (1: to the edge, as at Normal).
  float mLaneReach = 1.0f;

  void Awake() override;
  void Start() override;

  void OnSkillLevel(Level inLevel);
  void OnSkillRequest(float& inSkill);
  // Moves the lane towards the middle of the line when behind, towards the wider half when not, at
  // inSpeed distance units per second.
  void AdjustCenterOffset(float& inCenterOffset, const fw::Vector3& inLeftPos, const fw::Vector3& inRightPos,
                          const fw::Vector3& inCenterPosNoOffset, float inSpeed);
  float Skill() const;

 private:
  fw::Routine FindRaceLength();
};

}  // namespace frostwake
