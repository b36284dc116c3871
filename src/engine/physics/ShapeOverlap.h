#pragma once
// Whether two collision shapes at given placements come within a distance of each other: spheres and
// boxes by their own exact tests (the triggers' common case), anything else (capsules, meshes)
// through Bullet's closest-point algorithms.
class btCollisionShape;
class btCollisionDispatcher;
class btTransform;

namespace fw {

bool ShapesTouch(const btCollisionShape& inA, const btTransform& inAt, const btCollisionShape& inB,
                 const btTransform& inBt, float inDistance, btCollisionDispatcher& inFallback);

}  // namespace fw
