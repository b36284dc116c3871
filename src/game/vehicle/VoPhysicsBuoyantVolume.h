#pragma once
// Treats its object as one sphere floating on the water plane at height 0: how much of it is under
// water and the upward force that gives. The owner applies the force (through the callback or by
// reading GetBuoyancyForce()).
#include <functional>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace fw {
class Rigidbody;
}

namespace frostwake {

class VoPhysicsBuoyantVolume : public fw::Component {
 public:
  using BuoyancyCallback = std::function<void(fw::Vector3 inPos, fw::Vector3 inBuoyancyForce, fw::Rigidbody* body,
                                              float inPercentSubmerged)>;

  static constexpr float kWATER_DENSITY = 1030.0f;

  bool mIsDebug = false;
  bool mIsHorizontalForceActive = true;
  float mRadius = 0.5f;
  BuoyancyCallback mOnBuoyancyUpdated;
  fw::Rigidbody* mBody = nullptr;

  bool mIsUnderwater = false;
  bool mIsActive = true;
  float mDepthLeft = 0.0f;
  float mDepthRight = 0.0f;
  float mDiameter = 1.0f;
  float mVolumeSubmerged = 0.0f;
  float mVolumeCompletelySubmerged = 0.0f;
  fw::Vector3 mBuoyancyForce;
  fw::Vector3 mSurfacePos0;
  fw::Vector3 mSurfacePos1;

  void Awake() override;
  void FixedUpdate() override;

  bool IsUnderwater() const { return mIsUnderwater; }
  float GetVolumeCompletelySubmerged() const { return mVolumeCompletelySubmerged; }
  fw::Vector3 GetBuoyancyForce() const { return mBuoyancyForce; }
  void SetIsActive(bool inIsActive) { mIsActive = inIsActive; }

 private:
  fw::Vector3 GetSurfacePos(const fw::Vector3& inPos) const;
  float GetDepth(const fw::Vector3& inPos) const;
  float GetHeightOfWater() const;
  void UpdateOceanHitData();
  void UpdateForces();
};

}  // namespace frostwake
