#pragma once
// Raycasts. Rays are short and many (every racer's ground probes each step), so none walks Bullet's
// broadphase: the fixed colliders are found through their layer's tree, and the few moving things
// (carried colliders, bodies) are tested one by one against bounds kept until the next move. An epoch
// says when kept bounds went stale: the step and a rebuild bump it, a single object's move clears its
// own. Layer masks summed over each list let a ray for the ground alone pass the lists over whole.
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace fw::detail {

class PhysicsBodies;
struct BulletWorld;

class PhysicsRays {
 public:
  PhysicsRays(BulletWorld& bullet, const PhysicsBodies& bodies) : mBullet(bullet), mBodies(bodies) {}
  // The bodies a ray may hit, after a rebuild or a change of filters.
  void Refresh();
  // Something may have moved anything: kept bounds are stale.
  void PlacementsMoved() { ++mPlacementEpoch; }
  bool Cast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, RaycastHit& hit) const;

 private:
  BulletWorld& mBullet;
  const PhysicsBodies& mBodies;
  std::vector<PhysicsWorld::RayBody> mRayBodies;  // creation order
  uint32_t mMoverLayers = 0, mBodyLayers = 0;     // every layer the two lists may be hit on
  uint64_t mPlacementEpoch = 1;
};

}  // namespace fw::detail
