#pragma once
// A computer racer's sense of the racers around it: a trigger sphere of radius 20 that lists the other
// racers inside it, the nearest racer in four strips (ahead, behind, left, right), and the traffic
// check that picks the state fitting the neighbours alongside.
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/ai/VehicleAIStateType.h"

namespace fw {
class GameObject;
class InversePointMap;
class Rigidbody;
}  // namespace fw

namespace frostwake {

class VehicleAI;

class VehicleAIRadar : public fw::Component {
 public:
  static constexpr float kRange = 20.0f;
  static constexpr float kWidth = 4.0f;

  struct Target {
    fw::WeakRef<fw::GameObject> mObject;  // the other racer's root
    fw::WeakRef<fw::Rigidbody> mBody;
    explicit Target(fw::GameObject* inRoot);
  };

  struct TargetInfo {
    bool mIsEmpty = true;
    float mStrength = 0.0f;  // 1 at distance 1 or less, 0 at 20.5
    fw::Vector3 mForward;
    fw::Vector3 mLocalPos;  // in this racer's frame: x right, y up, z forward
    fw::Vector3 mLocalVel;
    fw::Vector3 mPos;
    fw::Vector3 mRight;
    fw::Vector3 mUp;
  };

  struct PlayerTargets {
    TargetInfo mBackTarget, mFrontTarget, mLeftTarget, mRightTarget;
  };

  uint64_t mID = 0;
  std::vector<Target> mVehicleTargets;
  VehicleAI* mVehicleAI = nullptr;
  StateType mCurrentState = nullptr;

  void Awake() override;

  void GetPlayerTargets(PlayerTargets& inTargets);
  // inToSelf and inToSelfRotation map into this racer's space (made once for all the targets).
  void GetTargetInfo(TargetInfo& inInfo, const Target& inTarget, const fw::InversePointMap& inToSelf,
                     const fw::Quaternion& inToSelfRotation);
  // May switch the racer's state; true when it did.
  bool TrafficCheck(const PlayerTargets& inRadarInfo);
  void OnChangeState(StateType inT) { mCurrentState = inT; }
  void OnPlayerEnter(fw::GameObject* inObject);
  void OnPlayerExit(fw::GameObject* inObject);

  static float Strength(float inDistance);
};

}  // namespace frostwake
