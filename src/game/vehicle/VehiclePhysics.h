#pragma once
// Drives one racer's rigid body every physics step: ice and ground rays, laying the racer onto the
// track's smooth surface, turning, traction, drag, thrust and gravity; reports contacts on its hub.
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/track/VoMeshSmoothCollider.h"

namespace fw {
class Rigidbody;
struct RaycastHit;
}  // namespace fw

namespace frostwake {

class Track;
class Vehicle;

class VehiclePhysics : public fw::Component {
 public:
  // The racer's ground contact, shared by reference with the hub's askers. The hit fields keep their
  // last values while the racer is in the air.
  class GroundInfo {
   public:
    bool mIsGrounded = false;
    int mLayer = 0;  // mask of the "Ground" layer, used for the ground rays
    int mTriangle = 0;
    VoMeshSmoothCollider* mCollider = nullptr;
    Track* mTrack = nullptr;
    fw::Vector2 mUV;
    fw::Vector3 mNormal;
    fw::Vector3 mHitPoint;
    fw::Vector3 mTangent;  // not filled
  };

  // Turn-rate and traction curves over speed.
  class Setup {
   public:
    float mTractionMin = 0.25f;
    float mTractionMax = 0.95f;
    float mTractionSpeedMin = 150.0f;
    float mTractionSpeedMax = 375.0f;
    float mTurnAngleMin = 300.0f;
    float mTurnAngleMax = 150.0f;
    float mTurnAngleSpeedMin = 150.0f;
    float mTurnAngleSpeedMax = 375.0f;

    // Degrees per second allowed at a speed.
    float GetTurnAngle(float inSpeed) const {
      return Blend(mTurnAngleMin, mTurnAngleMax, inSpeed, mTurnAngleSpeedMin, mTurnAngleSpeedMax);
    }
    // Share of the sideways velocity removed per step.
    float GetTraction(float inSpeed) const {
      return Blend(mTractionMin, mTractionMax, inSpeed, mTractionSpeedMin, mTractionSpeedMax);
    }

   private:
    static float Blend(float inFrom, float inTo, float inSpeed, float inSpeedMin, float inSpeedMax) {
      float t = (fw::Mathf::Clamp(inSpeed, inSpeedMin, inSpeedMax) - inSpeedMin) / (inSpeedMax - inSpeedMin);
      return fw::Mathf::Lerp(inFrom, inTo, t);
    }
  };

  static constexpr float kDragCoefficient = 0.47f;
  static constexpr float kAirDensity = 1.2f;
  static constexpr float kGroundDensity = 20.0f;
  static constexpr float kGravity = 40.0f;

  bool mIsBrake = false;
  float mArea = 0.7853982f;
  float mMaxTurnAngle = 0.0f;
  float mSpeed = 0.0f;
  float mThrust = 0.0f;
  float mTurnInput = 0.0f;
  GroundInfo mGroundInfo;
  fw::WeakRef<fw::Collider> mLastGroundCollider;
  VoMeshSmoothCollider* mLastGroundSurface = nullptr;
  int mIceLayer = 0;
  int mIceMask = 0;
  VoMeshSmoothCollider::SurfaceInfoRequest mSmoothColInfo;
  Vehicle* mVehicle = nullptr;
  Setup mSetup;
  fw::Vector3 mLastFixedPos;

  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnCollisionEnter(const fw::Collision& inCollision) override;
  void OnTriggerEnter(fw::Collider* inOther) override;
  void OnTriggerExit(fw::Collider* inOther) override;

  // Drag deceleration at a speed: the wetted share in water density plus the rest in air.
  float GetDrag(float inSpeed) const;

  fw::Rigidbody* body() const { return mBody; }

 private:
  void OnSetMass(float inMass);
  void OnSetArea(float inArea) { mArea = inArea; }
  void OnTurn(float inTurn) { mTurnInput = fw::Mathf::Clamp(inTurn, -1.0f, 1.0f); }
  void OnSetThrust(float inThrust) { mThrust = inThrust; }
  void OnSetup(const Setup& inSetup) { mSetup = inSetup; }
  void OnSetBrake(bool inIsBrake) { mIsBrake = inIsBrake; }
  void OnGroundInfoRequest(GroundInfo*& inInfo) { inInfo = &mGroundInfo; }
  void OnIsGroundedRequest(bool& inIsGrounded) { inIsGrounded = mGroundInfo.mIsGrounded; }
  void OnMaxTurnAngleRequest(float& inAngle) { inAngle = mMaxTurnAngle; }
  void OnSpeedRequest(float& inSpeed) { inSpeed = mSpeed; }
  void OnVelocityRequest(fw::Vector3& inVel);

  void StepGrounded(const fw::Vector3& inPos, const fw::Vector3& inVel, const fw::RaycastHit& inHit);
  void StepAirborne(const fw::Vector3& inVel);
  bool IsOnIce(const fw::Vector3& inPos, const fw::Vector3& inDown, const fw::Vector3& inSweep, float inDist);

  fw::Rigidbody* mBody = nullptr;
};

}  // namespace frostwake
