#pragma once
// The opponents' five behaviour states: race the lane, keep clear of a racer alongside on the left,
// the right or both, and recover the lane once the traffic has cleared.
#include "game/ai/VehicleAIState.h"

namespace frostwake {

class RacerAIPace;
class RacerAISkill;

// The common line step of every opponent state.
class RacerAIState : public VehicleAIState {
 public:
  RacerAISkill* mSkill = nullptr;
  RacerAIPace* mPace = nullptr;  // Easy and Hard only

 protected:
  void Setup() override;
  void Step() override;
  // Fills mGoalPathPos; false ends the frame's step without steering.
  virtual bool Goal() = 0;
  virtual float SteeringSpeed() const;
  // A neighbour's side position across the line ahead, shifted sideways by inOffset.
  VehicleAIPath::Position SidePosition(const VehicleAIRadar::TargetInfo& inTarget, float inOffset) const;
  // The goal moved inOffset sideways (right positive), kept inside the line's edges.
  VehicleAIPath::Position Shifted(const VehicleAIPath::Position& inGoal, float inOffset) const;
};

class RacerAIStateRace : public RacerAIState {
 public:
  static const VehicleAIStateType kType;

 protected:
  StateType OwnType() const override { return &kType; }
  bool Goal() override;
  void Step() override;
};

class RacerAIStateRecover : public RacerAIState {
 public:
  static const VehicleAIStateType kType;

 protected:
  StateType OwnType() const override { return &kType; }
  bool Goal() override;
};

class RacerAIStateTrafficLeft : public RacerAIState {
 public:
  static const VehicleAIStateType kType;

 protected:
  StateType OwnType() const override { return &kType; }
  bool Goal() override;
};

class RacerAIStateTrafficRight : public RacerAIState {
 public:
  static const VehicleAIStateType kType;

 protected:
  StateType OwnType() const override { return &kType; }
  bool Goal() override;
};

class RacerAIStateTrafficLeftRight : public RacerAIState {
 public:
  static const VehicleAIStateType kType;
  VehicleAIPath::Position mLeftTargetPathPos;
  VehicleAIPath::Position mRightTargetPathPos;

 protected:
  StateType OwnType() const override { return &kType; }
  bool Goal() override;
  float SteeringSpeed() const override { return 1.0f; }
};

}  // namespace frostwake
