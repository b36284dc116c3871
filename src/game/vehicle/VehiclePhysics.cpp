/*
 * Moves the racer in FixedUpdate: it looks for ice, finds the ground with a ray, then runs
 * StepGrounded or StepAirborne. The grounded step takes position and axes from the smooth
 * collider, sets the body's pose and then adds the forces; the airborne step adds forces alone.
 * Both end by storing mLastFixedPos, the start of the next step's sweep. Inputs arrive as hub
 * events and are kept in fields until a step uses them, and the hub's requests are answered from
 * the same fields.
 */
#include "game/vehicle/VehiclePhysics.h"

#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Log.h"
#include "engine/scene/Time.h"
#include "game/track/Track.h"
#include "game/vehicle/ItemTrigger.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {
using namespace fw;

namespace {

// A speed change per step from a fluid's drag: density x 0.5 x speed^2 x coefficient x area x step.
float GetDragAccel(float inSpeed, float inDragCoefficient, float inFluidDensity, float inArea) {
  return inFluidDensity * 0.5f * inSpeed * inSpeed * inDragCoefficient * inArea * Time::fixedDeltaTime();
}

// Takes the velocity along the normal out once, and once more scaled by the bounce. With normal
// (0, 1, 0) and velocity (3, -4, 0), bounce 0 gives (3, 0, 0) and bounce 1 gives (3, 4, 0).
Vector3 GetGroundSlideVelocity(const Vector3& inGroundNormal, const Vector3& inVelocity, float inBounce) {
  return inVelocity - inGroundNormal * ((inBounce + 1.0f) * Vector3::Dot(inGroundNormal, inVelocity));
}

// Up is the ground's up; forward is laid into the ground plane (tipped first when it points along up).
Quaternion OrientToGround(const Vector3& inGroundUp, Vector3 inForward, const Vector3& inRight) {
  // A forward parallel to up would make the cross products below zero and leave no direction to
  // look in.
  if ((inForward - inGroundUp).sqrMagnitude() < 1e-10f) {
    inForward = Quaternion::AngleAxis(10.0f, inRight) * inForward;
  } else if ((inForward + inGroundUp).sqrMagnitude() < 1e-10f) {
    inForward = Quaternion::AngleAxis(-10.0f, inRight) * inForward;
  }
  // For a unit up this equals forward minus its part along up, so the order of the two products
  // matters.
  Vector3 forward = Vector3::Cross(Vector3::Cross(inGroundUp, inForward), inGroundUp);
  return Quaternion::LookRotation(forward, inGroundUp);
}

}  // namespace

void VehiclePhysics::Awake() {
  // The layer index is compared with a touched object's layer, the mask goes to the rays.
  mIceLayer = Layers::NameToLayer("Ice");
  mIceMask = Layers::Mask(mIceLayer);
  mGroundInfo.mLayer = Layers::GetMask({"Ground"});
  mBody = GetComponent<Rigidbody>();
  mVehicle = GetComponent<Vehicle>();
  if (!mVehicle) return;
  mVehicle->HandleSetMass.Add(this, &VehiclePhysics::OnSetMass);
  mVehicle->HandleSetArea.Add(this, &VehiclePhysics::OnSetArea);
  mVehicle->HandleTurn.Add(this, &VehiclePhysics::OnTurn);
  mVehicle->HandleSetThrust.Add(this, &VehiclePhysics::OnSetThrust);
  mVehicle->HandleSetup.Add(this, &VehiclePhysics::OnSetup);
  mVehicle->HandleSetBrake.Add(this, &VehiclePhysics::OnSetBrake);
  mVehicle->HandleGroundInfoRequest.Add(this, &VehiclePhysics::OnGroundInfoRequest);
  mVehicle->HandleIsGroundedRequest.Add(this, &VehiclePhysics::OnIsGroundedRequest);
  mVehicle->HandleMaxTurnAngleRequest.Add(this, &VehiclePhysics::OnMaxTurnAngleRequest);
  mVehicle->HandleSpeedRequest.Add(this, &VehiclePhysics::OnSpeedRequest);
  mVehicle->HandleVelocityRequest.Add(this, &VehiclePhysics::OnVelocityRequest);
}

void VehiclePhysics::OnDestroy() {
  if (mVehicle) {
    // The hub may outlive us on the same object for a moment; leave no answerer behind.
    mVehicle->HandleSetMass.RemoveAll(this);
    mVehicle->HandleSetArea.RemoveAll(this);
    mVehicle->HandleTurn.RemoveAll(this);
    mVehicle->HandleSetThrust.RemoveAll(this);
    mVehicle->HandleSetup.RemoveAll(this);
    mVehicle->HandleSetBrake.RemoveAll(this);
    mVehicle->HandleGroundInfoRequest.RemoveAll(this);
    mVehicle->HandleIsGroundedRequest.RemoveAll(this);
    mVehicle->HandleMaxTurnAngleRequest.RemoveAll(this);
    mVehicle->HandleSpeedRequest.RemoveAll(this);
    mVehicle->HandleVelocityRequest.RemoveAll(this);
  }
}

void VehiclePhysics::OnSetMass(float inMass) {
  if (mBody) mBody->SetMass(inMass);
}

void VehiclePhysics::OnVelocityRequest(Vector3& inVel) {
  if (mBody) inVel = mBody->velocity();
}

// A tenth of the area meets the dense medium and nine tenths meet air. Weighted by density that is
// 0.1 x 20 = 2 against 0.9 x 1.2 = 1.08, so the small share makes about 65% of the drag.
float VehiclePhysics::GetDrag(float inSpeed) const {
  return GetDragAccel(inSpeed, kDragCoefficient, kGroundDensity, mArea * 0.1f) +
         GetDragAccel(inSpeed, kDragCoefficient, kAirDensity, mArea * 0.9f);
}

bool VehiclePhysics::IsOnIce(const Vector3& inPos, const Vector3& inUp, const Vector3& inSweep, float inDist) {
  RaycastHit hit;
  // The ray starts 2 above the racer and is 2.5 long, so it reaches 0.5 below the position.
  if (Physics::Raycast(inPos + inUp * 2.0f, -inUp, 2.5f, mIceMask, hit)) return true;
  // Mesh faces are hit from the front only, so sweep both ways: a sheet passed through within one step
  // is still caught whichever way it faces.
  if (inDist <= 0.0f) return false;
  if (Physics::Raycast(mLastFixedPos, inSweep, inDist, mIceMask, hit)) return true;
  return Physics::Raycast(mLastFixedPos + inSweep * inDist, -inSweep, inDist, mIceMask, hit);
}

void VehiclePhysics::FixedUpdate() {
  if (!mBody) return;
  const Vector3 p = mBody->position();
  const Vector3 v = mBody->velocity();
  const Vector3 up = mBody->rotation() * Vector3::up();

  const Vector3 travel = p - mLastFixedPos;
  const float dist = travel.magnitude();
  // Set before either step runs, since turn rate, traction and drag all read it.
  mSpeed = v.magnitude();
  const Vector3 s = travel.normalized();

  if (IsOnIce(p, up, s, dist) && mVehicle) mVehicle->FireHitIce(v);

  RaycastHit hit;
  bool grounded = Physics::Raycast(p + up * 2.0f, -up, 2.5f, mGroundInfo.mLayer, hit);
  // At high speed the racer may already be below a surface, where the downward ray finds nothing;
  // the path from the last position still crosses it.
  if (!grounded && dist > 0.0f) grounded = Physics::Raycast(mLastFixedPos, s, dist, mGroundInfo.mLayer, hit);

  if (grounded) {
    StepGrounded(p, v, hit);
  } else {
    StepAirborne(v);
  }
}

void VehiclePhysics::StepGrounded(const Vector3& inPos, const Vector3& inVel, const RaycastHit& inHit) {
  const float dt = Time::fixedDeltaTime();
  mGroundInfo.mTriangle = inHit.triangleIndex;
  mGroundInfo.mNormal = inHit.normal;
  mGroundInfo.mHitPoint = inHit.point;
  mGroundInfo.mUV = inHit.textureCoord;

  Vector3 d = inVel;
  if (!mGroundInfo.mIsGrounded) {
    // Landing: the part of the velocity into the last surface seen is not carried as drag direction.
    const Vector3& n = mSmoothColInfo.mOutUp;
    d = inVel - n * Vector3::Dot(n, inVel);
    // The flag is set before the event, so a subscriber that asks the hub already gets true. The
    // hit fields are new by then, but mCollider and mTrack still belong to the last surface.
    mGroundInfo.mIsGrounded = true;
    if (mVehicle) mVehicle->FireIsGrounded(true);
  }
  const Vector3 dragDir = d.normalized();

  // The ground under a racer changes a few times a lap; look its surface up only then.
  if (inHit.collider != mLastGroundCollider.get()) {
    mLastGroundCollider.Reset(inHit.collider);
    mLastGroundSurface = inHit.collider ? inHit.collider->gameObject()->GetComponent<VoMeshSmoothCollider>() : nullptr;
  }
  VoMeshSmoothCollider* surface = mLastGroundSurface;
  if (surface != mGroundInfo.mCollider) {
    mGroundInfo.mCollider = surface;
    // The Track is looked for on the root of the surface's hierarchy. Ground without a smooth
    // collider gives null here, which makes VehicleDistance skip the step.
    mGroundInfo.mTrack = surface ? surface->transform().root()->gameObject()->GetComponent<Track>() : nullptr;
  }

  // GetSurfaceInfo only ever sets this to true, so an old true has to be cleared first.
  mSmoothColInfo.mIsInfoFound = false;
  if (mGroundInfo.mCollider) {
    mSmoothColInfo.mInUV = inHit.textureCoord;
    mGroundInfo.mCollider->GetSurfaceInfo(mSmoothColInfo);
  }
  const Quaternion bodyRot = mBody->rotation();
  // Without a smooth surface the ray's hit point and normal stand in, with the body's own axes for
  // forward and right, so the code below needs no second path.
  if (!mGroundInfo.mCollider || !mSmoothColInfo.mIsInfoFound) {
    mSmoothColInfo.mIsInfoFound = true;
    mSmoothColInfo.mOutPos = mGroundInfo.mHitPoint;
    mSmoothColInfo.mOutForward = bodyRot * Vector3::forward();
    mSmoothColInfo.mOutRight = bodyRot * Vector3::right();
    mSmoothColInfo.mOutUp = mGroundInfo.mNormal;
  }
  const Vector3 surfaceUp = mSmoothColInfo.mOutUp;

  Vector3 heading = mSmoothColInfo.mOutForward;
  mMaxTurnAngle = mSetup.GetTurnAngle(mSpeed);
  // At speed 150 or less the rate is 300 degrees per second; full input in a step of 0.02 s turns
  // the heading by 300 x 1 x 0.02 = 6 degrees.
  if (mTurnInput != 0.0f) heading = Quaternion::AngleAxis(mMaxTurnAngle * mTurnInput * dt, surfaceUp) * heading;

  const Quaternion rot = OrientToGround(surfaceUp, heading, bodyRot * Vector3::right());
  mBody->SetRotation(rot);
  // Lay the racer exactly onto the smooth surface: h is the surface point's height in the body's frame.
  const float h = Vector3::Dot(mSmoothColInfo.mOutPos - inPos, rot * Vector3::up());
  mBody->SetPosition(inPos + surfaceUp * h);

  if (mIsBrake) {
    // Cancels the whole velocity, and the return below skips thrust and gravity. StepAirborne does
    // not look at the brake, so a braked racer still falls until it meets ground.
    mBody->AddForce(-inVel, ForceMode::kVelocityChange);
    mLastFixedPos = mBody->position();
    return;
  }

  // Adds the difference to the wanted velocity, which removes just the part along the surface
  // normal.
  mBody->AddForce(GetGroundSlideVelocity(surfaceUp, inVel, 0.0f) - inVel, ForceMode::kVelocityChange);
  const Vector3 right = rot * Vector3::right();
  const float sideways = Vector3::Dot(inVel, right);
  // With 10 of sideways speed, a speed of 375 or more removes 9.5 of it in this step, and 150 or
  // less removes 2.5.
  mBody->AddForce(-right * (sideways * mSetup.GetTraction(mSpeed)), ForceMode::kVelocityChange);
  mBody->AddForce(-dragDir * GetDrag(mSpeed), ForceMode::kAcceleration);
  // Thrust is a force and so depends on the mass set through the hub; gravity below is an
  // acceleration and does not.
  mBody->AddForce(rot * Vector3::forward() * mThrust, ForceMode::kForce);
  mBody->AddForce(Vector3(0.0f, -kGravity, 0.0f), ForceMode::kAcceleration);
  mLastFixedPos = mBody->position();
}

void VehiclePhysics::StepAirborne(const Vector3& inVel) {
  const Vector3 dir = inVel.normalized();
  if (mGroundInfo.mIsGrounded) {
    mGroundInfo.mIsGrounded = false;
    if (mVehicle) mVehicle->FireIsGrounded(false);
  }
  // Thrust pushes along the flight path, not along the nose.
  mBody->AddForce(dir * mThrust, ForceMode::kForce);
  mBody->AddForce(-dir * GetDrag(mSpeed), ForceMode::kAcceleration);
  mBody->AddForce(Vector3(0.0f, -kGravity, 0.0f), ForceMode::kAcceleration);
  mLastFixedPos = mBody->position();
}

void VehiclePhysics::LateUpdate() {
  if (mBody && mVehicle) mVehicle->FireTransformUpdated(mBody->position(), mBody->rotation());
}

void VehiclePhysics::OnCollisionEnter(const Collision& inCollision) {
  if (!mVehicle) return;
  // Ice can be reported here as well as by the rays in FixedUpdate; VehicleDamage ignores the
  // repeat once it is dead.
  if (inCollision.gameObject && inCollision.gameObject->layer() == mIceLayer) {
    Log("Hit Col");
    mVehicle->FireHitIce(mBody ? mBody->velocity() : Vector3::zero());
  }
  if (inCollision.collider) {
    // The other racer is recognised by a Vehicle on the root object, since the collider touched
    // may sit on a child.
    GameObject* root = inCollision.collider->rootObject();
    if (root && root->GetComponent<Vehicle>()) mVehicle->FireHitVehicle(inCollision.relativeVelocity.magnitude());
  }
}

void VehiclePhysics::OnTriggerEnter(Collider* inOther) {
  if (!mVehicle || !inOther) return;
  if (ItemTrigger* trigger = inOther->gameObject()->GetComponent<ItemTrigger>())
    mVehicle->FireEnterItemTrigger(trigger);
}

void VehiclePhysics::OnTriggerExit(Collider* inOther) {
  if (!mVehicle || !inOther) return;
  if (ItemTrigger* trigger = inOther->gameObject()->GetComponent<ItemTrigger>()) mVehicle->FireExitItemTrigger(trigger);
}

}  // namespace frostwake
