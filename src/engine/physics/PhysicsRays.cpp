/*
 * Casts a ray against the solid colliders and reports the nearest hit. Refresh gathers the bodies
 * and the layer masks of the moving things, and Cast relies on those lists. Each candidate object
 * goes through one shared callback, whose closest fraction shrinks with every accepted hit, so the
 * order of the candidates does not matter. Only the final hit is turned into world distance, point
 * and mesh details.
 */
#include "engine/physics/PhysicsRays.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/MeshRayTree.h"
#include "engine/physics/PhysicsBodies.h"

namespace fw::detail {

namespace {

// Keeps the nearest accepted hit. Fractions run from 0 at the ray's start to 1 at its end.
struct RayCallback : btCollisionWorld::RayResultCallback {
  uint32_t mask;
  const btCollisionObject* object = nullptr;
  btVector3 normal;
  int part = -1, index = -1;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* link = static_cast<const Link*>(obj->getUserPointer());
    return link && !link->trigger && (link->rayLayers & mask) != 0;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    auto* link = static_cast<const Link*>(r.m_collisionObject->getUserPointer());
    int idx = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    // The index picks a part only when the object has no collider of its own; otherwise it may be
    // a mesh's triangle.
    const Collider* c = ColliderOf(link, link->collider ? -1 : idx);
    // Returning the old fraction rejects the hit without shortening the ray, so things behind it
    // can still be found.
    if (!c) return m_closestHitFraction;
    bool mesh = link->collider && c->isTrigger() == false && dynamic_cast<const MeshCollider*>(c) != nullptr;
    // A body's ray layers are the union of its parts', so the part that was hit needs its own
    // test: with parts on layers 3 and 8 and a mask of 8 alone, a hit on the first is passed over.
    if (!(LayerBit(c->layer()) & mask)) return m_closestHitFraction;
    // A ray that starts inside a solid shape does not hit it.
    if (!mesh && r.m_hitFraction <= 0.0f) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    object = r.m_collisionObject;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    part = r.m_localShapeInfo ? r.m_localShapeInfo->m_shapePart : -1;
    index = mesh ? idx : -1;
    return r.m_hitFraction;
  }
};

// Slab test of the segment from..to against a box.
bool RayCrossesBox(const btVector3& from, const btVector3& to, const btVector3& lo, const btVector3& hi) {
  // The range of the segment inside all slabs so far. From (0,0) to (10,10) against x 2..4 and y
  // 5..6, x leaves 0.2..0.4 and y needs 0.5..0.6, so it misses. A start inside the box keeps enter
  // at 0 and counts as crossing.
  float enter = 0.0f, leave = 1.0f;
  for (int i = 0; i < 3; ++i) {
    float d = to[i] - from[i];
    // Parallel to this slab there is nothing to divide by: the start must already lie between the
    // two faces.
    if (std::fabs(d) < 1e-12f) {
      if (from[i] < lo[i] || from[i] > hi[i]) return false;
      continue;
    }
    float t0 = (lo[i] - from[i]) / d, t1 = (hi[i] - from[i]) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

// Solves p - a = v * (b - a) + w * (c - a) through dot products. With a at the origin, b =
// (2,0,0), c = (0,2,0) and p = (1,0.5,0), den is 16, v 0.5 and w 0.25, giving (0.25, 0.5, 0.25).
Vector3 Barycentric(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
  Vector3 v0 = b - a, v1 = c - a, v2 = p - a;
  float d00 = Vector3::Dot(v0, v0), d01 = Vector3::Dot(v0, v1), d11 = Vector3::Dot(v1, v1);
  float d20 = Vector3::Dot(v2, v0), d21 = Vector3::Dot(v2, v1);
  float den = d00 * d11 - d01 * d01;
  // A triangle without area has no unique answer; all the weight goes to a.
  if (std::fabs(den) < 1e-20f) return {1, 0, 0};
  float v = (d11 * d20 - d01 * d21) / den;
  float w = (d00 * d21 - d01 * d20) / den;
  return {1.0f - v - w, v, w};
}

// A mesh through its own tree, reporting what Bullet's mesh ray test would: the segment in the mesh's
// frame, the nearest hit nearer than the callback's, its normal turned into the world.
void CastAgainstMesh(const MeshRayTree& tree, const btVector3& from, const btVector3& to,
                     const btCollisionObject* object, RayCallback& cb) {
  const btTransform& toWorld = object->getWorldTransform();
  const btTransform toMesh = toWorld.inverse();
  MeshRayTree::Hit hit;
  const bool filterBackfaces = (cb.m_flags & btTriangleRaycastCallback::kF_FilterBackfaces) != 0;
  // The closest fraction so far bounds the search. It means the same in the mesh's frame, since
  // both ends of the segment are moved by one transform.
  if (!tree.Cast(toMesh * from, toMesh * to, cb.m_closestHitFraction, filterBackfaces, hit)) return;
  btCollisionWorld::LocalShapeInfo shapeInfo;
  shapeInfo.m_shapePart = 0;
  shapeInfo.m_triangleIndex = hit.triangle;
  btCollisionWorld::LocalRayResult result(object, &shapeInfo, toWorld.getBasis() * hit.normal, hit.fraction);
  cb.addSingleResult(result, true);
}

// The fixed colliders through their tree, the carried ones and the bodies one by one against their
// bounds: the few moving things never make a ray walk a broadphase that churns every step.
void CastAgainstColliders(btDbvt* inRayTrees, const std::vector<ColliderEntry*>& inMovers, uint32_t inMoverLayers,
                          const std::vector<PhysicsWorld::RayBody>& inBodies, uint32_t inBodyLayers, uint64_t inEpoch,
                          const btVector3& from, const btVector3& to, RayCallback& cb) {
  const btTransform fromT(btMatrix3x3::getIdentity(), from), toT(btMatrix3x3::getIdentity(), to);
  auto cast = [&](btCollisionObject* object) {
    auto* link = static_cast<const Link*>(object->getUserPointer());
    if (!link || link->trigger || !(link->rayLayers & cb.mask)) return;
    if (link->rayTree) return CastAgainstMesh(*link->rayTree, from, to, object, cb);
    btCollisionWorld::rayTestSingle(fromT, toT, object, object->getCollisionShape(), object->getWorldTransform(), cb);
  };
  // Rays are short: the fixed colliders whose bounds meet the segment's, each then cast exactly.
  const btDbvtVolume segment = btDbvtVolume::FromMM(
      btVector3(std::min(from.x(), to.x()), std::min(from.y(), to.y()), std::min(from.z(), to.z())),
      btVector3(std::max(from.x(), to.x()), std::max(from.y(), to.y()), std::max(from.z(), to.z())));
  auto onFixed = [&](const ColliderEntry& e) { cast(e.object.get()); };
  ForEachLayerIn(cb.mask, [&](int layer) {
    // The tree only narrows the candidates by bounds; the exact test and the trigger check follow
    // in cast.
    if (inRayTrees[layer].m_root) ForEachLeafIn(inRayTrees[layer].m_root, segment, onFixed);
  });
  auto castIfCrossed = [&](btCollisionObject* object, RayBox& cached) {
    auto* link = static_cast<const Link*>(object->getUserPointer());
    if (!link || link->trigger || !(link->rayLayers & cb.mask)) return;
    // Bounds are computed at most once per object and epoch, on the first ray that needs them. If
    // something moved without a new epoch, rays would be tested against its old box.
    if (cached.epoch != inEpoch) {
      cached.box = BoundsOf(*object);
      cached.epoch = inEpoch;
    }
    if (RayCrossesBox(from, to, cached.box.Mins(), cached.box.Maxs())) cast(object);
  };
  // A ray for the ground alone meets no body: the lists are passed over whole when no layer matches.
  if (inMoverLayers & cb.mask)
    for (ColliderEntry* e : inMovers) castIfCrossed(e->object.get(), e->rayBox);
  if (!(inBodyLayers & cb.mask)) return;
  for (const PhysicsWorld::RayBody& b : inBodies)
    if (b.layers & cb.mask)
      castIfCrossed(b.object, static_cast<const Link*>(b.object->getUserPointer())->entry->rayBox);
}

// The hit the callback kept, with a mesh's triangle read for its barycentric and texture coordinates.
void FillHit(const RayCallback& cb, const Vector3& origin, const Vector3& dir, float len, RaycastHit& hit) {
  // Needs a hit: cb.object must not be null.
  auto* link = static_cast<const Link*>(cb.object->getUserPointer());
  hit = RaycastHit();
  hit.collider = ColliderOf(link, link->collider ? -1 : cb.index);
  if (link->collider == nullptr) hit.collider = ColliderOf(link, cb.index < 0 ? -1 : cb.index);
  // The fraction is of the cast length: 0.25 of a 40 long ray is a distance of 10.
  hit.distance = cb.m_closestHitFraction * len;
  hit.point = origin + dir * hit.distance;
  hit.normal = FromBt(cb.normal).normalized();
  hit.triangleIndex = cb.index;
  if (auto* mesh = dynamic_cast<MeshCollider*>(hit.collider); mesh && cb.index >= 0) {
    Vector3 a, b, c;
    if (mesh->TriangleCorners(cb.index, a, b, c)) {
      // Into the mesh's (scaled) frame.
      Vector3 local = FromBt(cb.object->getWorldTransform().invXform(ToBt(hit.point)));
      hit.barycentricCoordinate = Barycentric(local, a, b, c);
      hit.textureCoord = mesh->InterpolateUV(cb.index, hit.barycentricCoordinate);
    }
  }
}

}  // namespace

// The list holds plain pointers to the Bullet bodies, so it must be gathered again before the next
// cast once a body goes away, and also when layers change.
void PhysicsRays::Refresh() {
  mRayBodies.clear();
  mMoverLayers = mBodyLayers = 0;
  for (ColliderEntry* e : mBodies.carriedSolids()) mMoverLayers |= e->link.rayLayers;
  for (auto& e : mBodies.bodyEntries()) {
    if (!e->inWorld) continue;
    mBodyLayers |= e->link.rayLayers;
    if (e->link.rayLayers) mRayBodies.push_back({e->link.rayLayers, e->body.get()});
  }
}

bool PhysicsRays::Cast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                       RaycastHit& hit) const {
  // Written as a negation so that NaN is refused along with zero and negative distances.
  if (!(maxDistance > 0.0f)) return false;
  Vector3 dir = direction.normalized();
  // A normalised vector has a squared length of 1; anything below 0.5 means the direction had no
  // usable length.
  if (dir.sqrMagnitude() < 0.5f) return false;
  // The cap keeps the end point finite for an infinite distance, where a zero component of dir
  // would otherwise give NaN.
  float len = std::min(maxDistance, 1e6f);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * len);
  RayCallback cb;
  // A mask of -1 becomes all 32 bits set, so every layer matches.
  cb.mask = static_cast<uint32_t>(layerMask);
  cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
  CastAgainstColliders(mBullet.rayTrees, mBodies.carriedSolids(), mMoverLayers, mRayBodies, mBodyLayers,
                       mPlacementEpoch, from, to, cb);
  // On a miss the caller's hit is left as it was.
  if (!cb.object) return false;
  FillHit(cb, origin, dir, len, hit);
  return true;
}

}  // namespace fw::detail
