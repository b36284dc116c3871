/*
 * Each active step first samples the water into members, then turns the submerged volume into a
 * force. UpdateForces relies on the flag, depths and volume that UpdateOceanHitData has just set,
 * so their order matters.
 */
#include "game/vehicle/VoPhysicsBuoyantVolume.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"

namespace frostwake {

using namespace fw;

void VoPhysicsBuoyantVolume::Awake() {
  mDiameter = 2.0f * mRadius;
  // Full sphere volume, fixed at Awake; a later change of mRadius doesn't update it or mDiameter.
  mVolumeCompletelySubmerged = 4.1887903f * mRadius * mRadius * mRadius;
  mBuoyancyForce = Vector3::zero();
}

void VoPhysicsBuoyantVolume::FixedUpdate() {
  if (!mIsActive) return;
  UpdateOceanHitData();
  UpdateForces();
}

// The water is the plane through the world origin.
Vector3 VoPhysicsBuoyantVolume::GetSurfacePos(const Vector3& /*inPos*/) const { return Vector3::zero(); }

float VoPhysicsBuoyantVolume::GetDepth(const Vector3& inPos) const { return GetSurfacePos(inPos).y - inPos.y; }

float VoPhysicsBuoyantVolume::GetHeightOfWater() const {
  Vector3 c = transform().position();
  float r = mRadius;
  Vector3 a = GetSurfacePos(c);
  Vector3 b = GetSurfacePos(a);
  Vector3 ab = b - a;
  float qa = ab.sqrMagnitude();
  // Puts the line a + t * ab into the sphere's equation, giving a quadratic in t whose roots are
  // where the line crosses the sphere.
  float qb = 2.0f * Vector3::Dot(ab, a - c);
  float qc = a.sqrMagnitude() + c.sqrMagnitude() - 2.0f * Vector3::Dot(a, c) - r * r;
  float disc = qb * qb - 4.0f * qa * qc;
  // Avoids the root of a negative number and a division by nearly zero; the caller takes mDiameter
  // as fully submerged.
  if (disc < 0.0f || std::fabs(qa) < 0.01f) return mDiameter;
  float root = std::sqrt(disc);
  Vector3 p1 = a + ab * ((-qb + root) / (2.0f * qa));
  Vector3 p2 = a + ab * ((-qb - root) / (2.0f * qa));
  Vector3 mid = Vector3::MoveTowards(p2, p1, Vector3::Distance(p1, p2) * 0.5f);
  float e = (mid - c).magnitude();
  // Measured from the sphere's lowest point: radius 0.5 with the chord's middle 0.2 below the
  // centre gives 0.3.
  return mid.y >= c.y ? r + e : r - e;
}

void VoPhysicsBuoyantVolume::UpdateOceanHitData() {
  Vector3 c = transform().position();
  float r = mRadius;
  if (!(GetSurfacePos(c).y > c.y - r)) {
    mVolumeSubmerged = 0.0f;
    mIsUnderwater = false;
    mBuoyancyForce = Vector3::zero();
    return;
  }
  mIsUnderwater = true;
  mDepthLeft = GetDepth({c.x, c.y, c.z + r});
  mDepthRight = GetDepth({c.x, c.y, c.z - r});
  float h = GetHeightOfWater();
  if (h >= mDiameter) {
    mVolumeSubmerged = mVolumeCompletelySubmerged;
  } else if (h <= 0.0f) {
    mIsUnderwater = false;
    mVolumeSubmerged = 0.0f;
  } else {
    // a2 is the squared radius of the circle where the water cuts the sphere. With radius 0.5 and
    // h 0.5 it is 0.25, and the volume is 0.2618, half the sphere.
    float a2 = (mDiameter - h) * h;
    mVolumeSubmerged = h * 0.5235988f * (h * h + 3.0f * a2);
  }
}

void VoPhysicsBuoyantVolume::UpdateForces() {
  // Out of the water the callback isn't called at all, not even with a zero force.
  if (!mIsUnderwater) return;
  float gy = Physics::gravity().y;
  mBuoyancyForce.y = mVolumeSubmerged * -kWATER_DENSITY * gy;
  if (mIsHorizontalForceActive)
    mBuoyancyForce.z = mVolumeSubmerged * (gy * kWATER_DENSITY) * (mDepthLeft - mDepthRight) / mRadius;
  if (mOnBuoyancyUpdated)
    mOnBuoyancyUpdated(transform().position(), mBuoyancyForce, mBody, mVolumeSubmerged / mVolumeCompletelySubmerged);
}

}  // namespace frostwake
