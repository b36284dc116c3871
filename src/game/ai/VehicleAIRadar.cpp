/*
 * Builds a computer racer's proximity sensor and turns what it reports into a choice of behaviour
 * state. Awake makes the child sensor, whose enter and exit events grow and shrink
 * mVehicleTargets. GetPlayerTargets then sorts that list into strips in the racer's own frame, and
 * TrafficCheck reads the two side strips and fires a state type on the AI hub. mCurrentState is
 * written by OnChangeState, which Awake subscribes to the hub, so it follows the hub's broadcasts
 * and is not set by TrafficCheck itself.
 */
#include "game/ai/VehicleAIRadar.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InversePointMap.h"
#include "engine/scene/Layers.h"
#include "game/ai/RacerAIStates.h"
#include "game/ai/VehicleAI.h"
#include "game/ai/VehicleAIRadarCollision.h"

namespace frostwake {

using fw::Vector3;

VehicleAIRadar::Target::Target(fw::GameObject* inRoot) : mObject(inRoot) {
  if (inRoot) mBody.Reset(inRoot->GetComponent<fw::Rigidbody>());
}

float VehicleAIRadar::Strength(float d) { return 1.0f - (fw::Mathf::Clamp(d, 1.0f, 20.5f) - 1.0f) / 19.5f; }

void VehicleAIRadar::Awake() {
  // The sensor is centred on this racer, so both handlers compare against this ID to keep the
  // racer out of its own list.
  mID = gameObject()->GetInstanceID();
  mVehicleAI = GetComponent<VehicleAI>();
  mVehicleTargets.clear();

  fw::GameObject* sensor = fw::GameObject::Create("AIRadar", gameObject());
  sensor->transform().SetPositionAndRotation(transform().position(), transform().rotation());
  sensor->SetLayer(fw::Layers::NameToLayer("Sensor"));
  auto* body = sensor->AddComponent<fw::Rigidbody>();
  // Kinematic, so forces and collisions do not push the sensor away from the racer it hangs on.
  body->SetIsKinematic(true);
  auto* sphere = sensor->AddComponent<fw::SphereCollider>(kRange);
  sphere->SetIsTrigger(true);
  auto* reports = sensor->AddComponent<VehicleAIRadarCollision>();
  reports->HandlePlayerEnter.Add(this, &VehicleAIRadar::OnPlayerEnter);
  reports->HandlePlayerExit.Add(this, &VehicleAIRadar::OnPlayerExit);
  if (mVehicleAI) mVehicleAI->HandleChangeState.Add(this, &VehicleAIRadar::OnChangeState);
}

void VehicleAIRadar::OnPlayerEnter(fw::GameObject* inObject) {
  if (!inObject || inObject->GetInstanceID() == mID) return;
  mVehicleTargets.emplace_back(inObject);
}

// Removes one entry per exit, matching the one that each enter adds without looking for
// duplicates. A root that entered twice therefore stays listed until its second exit.
void VehicleAIRadar::OnPlayerExit(fw::GameObject* inObject) {
  if (!inObject || inObject->GetInstanceID() == mID) return;
  auto it = std::find_if(mVehicleTargets.begin(), mVehicleTargets.end(),
                         [inObject](const Target& t) { return t.mObject.get() == inObject; });
  if (it != mVehicleTargets.end()) mVehicleTargets.erase(it);
}

// Needs a target whose object is still alive, which GetPlayerTargets has checked before it picks a
// winner. The velocity is only rotated into this racer's frame; this racer's own velocity is not
// subtracted.
void VehicleAIRadar::GetTargetInfo(TargetInfo& info, const Target& target, const fw::InversePointMap& toSelf,
                                   const fw::Quaternion& toSelfRotation) {
  fw::GameObject* other = target.mObject.get();
  const fw::Transform& self = transform();
  const fw::Transform& t = other->transform();
  info.mIsEmpty = false;
  info.mPos = t.position();
  info.mForward = t.forward();
  info.mRight = t.right();
  info.mUp = t.up();
  info.mLocalPos = toSelf(info.mPos);
  fw::Rigidbody* body = target.mBody.get();
  info.mLocalVel = body ? toSelfRotation * body->velocity() : Vector3::zero();
  info.mStrength = Strength(Vector3::Distance(self.position(), info.mPos));
}

// The nearest in each strip, the first of equals winning; the winners' details are read once at the end.
void VehicleAIRadar::GetPlayerTargets(PlayerTargets& targets) {
  enum Strip { kFront, kBack, kRight, kLeft, kStrips };
  const Target* best[kStrips] = {};
  float at[kStrips] = {};
  // The first racer offered to a strip is taken whatever the comparison says, because the stored
  // distance still holds its initial 0. With z = 8 then z = 5 ahead, 8 wins the empty strip and 5
  // < 8 replaces it.
  auto offer = [&](Strip strip, const Target& target, float v, bool nearer) {
    if (!best[strip] || nearer) {
      best[strip] = &target;
      at[strip] = v;
    }
  };
  const fw::Transform& self = transform();
  // One inverse for all the targets.
  const fw::InversePointMap toSelf(self);
  for (const Target& target : mVehicleTargets) {
    fw::GameObject* other = target.mObject.get();
    // A racer that has died is switched off but never leaves the sensor; it is no traffic.
    if (!other || !other->activeInHierarchy()) continue;
    Vector3 local = toSelf(other->transform().position());
    float x = local.x, z = local.z;
    // The strips overlap near the racer: a neighbour at x = 2, z = 3 is offered both as front and
    // as right. Height plays no part. Distances behind and to the left are negative, so there the
    // greater value is the nearer one.
    if (-kWidth < x && x < kWidth) {
      if (0.0f <= z && z < kRange)
        offer(kFront, target, z, z < at[kFront]);
      else if (-kRange < z && z < 0.0f)
        offer(kBack, target, z, z > at[kBack]);
    }
    if (-kWidth < z && z < kWidth) {
      if (0.0f <= x && x < kRange)
        offer(kRight, target, x, x < at[kRight]);
      else if (-kRange < x && x < 0.0f)
        offer(kLeft, target, x, x > at[kLeft]);
    }
  }
  // Must stay in the order of the Strip enum, as the loop below uses one index for both arrays.
  TargetInfo* info[kStrips] = {&targets.mFrontTarget, &targets.mBackTarget, &targets.mRightTarget,
                               &targets.mLeftTarget};
  const fw::Quaternion toSelfRotation = fw::Quaternion::Inverse(self.rotation());
  for (int s = 0; s < kStrips; ++s) {
    if (best[s])
      GetTargetInfo(*info[s], *best[s], toSelf, toSelfRotation);
    else
      info[s]->mIsEmpty = true;
  }
}

// Only the side strips count. With nobody alongside, a racing racer keeps racing, while one in
// another state is sent to the recover state.
bool VehicleAIRadar::TrafficCheck(const PlayerTargets& in) {
  bool left = !in.mLeftTarget.mIsEmpty, right = !in.mRightTarget.mIsEmpty;
  StateType wanted;
  if (left && right)
    wanted = &RacerAIStateTrafficLeftRight::kType;
  else if (left)
    wanted = &RacerAIStateTrafficLeft::kType;
  else if (right)
    wanted = &RacerAIStateTrafficRight::kType;
  else if (mCurrentState == &RacerAIStateRace::kType)
    return false;
  else
    wanted = &RacerAIStateRecover::kType;
  // Without this test the same state would be broadcast again on each check while the neighbours
  // stay put.
  if (wanted == mCurrentState) return false;
  if (mVehicleAI) mVehicleAI->FireChangeState(wanted);
  return true;
}

}  // namespace frostwake
