#pragma once
// Turns a computer racer towards a point: slides a sideways target across the line ahead at a limited
// speed and sends a smoothed turn input to the racer's hub, the same input a player's controls make.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/ai/VehicleAIPath.h"

namespace frostwake {

class Vehicle;

class VehicleAISteering : public fw::Component {
 public:
  static constexpr float kReactionSpeed = 7.5f;

  bool mIsGrounded = false;
  float mLastOffset = 0.0f;  // sideways target relative to the lane point, positive to the right
  float mLastInput = 0.0f;
  int mLastTrackLineIndex = 0;
  int mLastTrackLineGroupID = 0;
  Vehicle* mVehicle = nullptr;
  fw::Vector3 mCurrentPathPos;
  fw::Vector3 mGoalPathPos;
  fw::Vector3 mTurnPos;

  void Awake() override;

  void TurnOnPath(const VehicleAIPath::Info& inPathInfo, const VehicleAIPath::Position& inCurrentPathPos,
                  const VehicleAIPath::Position& inGoalPathPos, float inSpeed);
  void TurnForward();
  void Turn(const fw::Vector3& inT);
  void OnIsGrounded(bool inIsGrounded) { mIsGrounded = inIsGrounded; }

  // The turn input wanted to face inTurnPos within one physics step, for a turn rate of
  // inMaxTurnAngle degrees per second; 0 when no rate is known.
  static float WantedInput(const fw::Transform& inFrom, const fw::Vector3& inTurnPos, float inMaxTurnAngle);

 private:
  void Steer();
};

}  // namespace frostwake
