/*
 * Picks an overlap test by the types of the two shapes and answers yes or no, with no contact
 * point or normal. Pairs of spheres and boxes are worked out here from centres, half extents and
 * axes, while other pairs go to an algorithm borrowed from the dispatcher for the length of the
 * call. The tests take world placements and a distance by which the shapes may be apart and still
 * count as touching. Nothing is kept between calls.
 */
#include "engine/physics/ShapeOverlap.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace fw {
namespace {

bool SphereSphere(const btSphereShape& a, const btTransform& at, const btSphereShape& b, const btTransform& bt,
                  float d) {
  // Radii 1 and 0.5 with d 0.1 reach 1.6. Centres 1.5 apart touch, as 2.25 is at most 2.56.
  float reach = a.getRadius() + b.getRadius() + d;
  return (at.getOrigin() - bt.getOrigin()).length2() <= reach * reach;
}

bool SphereBox(const btSphereShape& s, const btTransform& st, const btBoxShape& b, const btTransform& bt, float d) {
  // Bullet stores a box's half extents less its collision margin, so the margin is added back to
  // get the full size.
  const btVector3 half = b.getHalfExtentsWithMargin();
  const btVector3 local = bt.invXform(st.getOrigin());
  // In the box's own frame, clamping the centre to the half extents gives the box's nearest point.
  // For half extents of 1, a centre at (3, 0, 0) gives (1, 0, 0), a distance of 2. A centre inside
  // the box is its own nearest point, so the distance is 0 and the shapes touch.
  btVector3 nearest(std::clamp(local.x(), -half.x(), half.x()), std::clamp(local.y(), -half.y(), half.y()),
                    std::clamp(local.z(), -half.z(), half.z()));
  float reach = s.getRadius() + d;
  return (local - nearest).length2() <= reach * reach;
}

// Separating axes of two oriented boxes: three faces each and their nine edge crossings.
bool BoxBox(const btBoxShape& a, const btTransform& at, const btBoxShape& b, const btTransform& bt, float d) {
  // The distance is put into a's size once, so the axis tests below need no term for it.
  const btVector3 ha = a.getHalfExtentsWithMargin() + btVector3(d, d, d);
  const btVector3 hb = b.getHalfExtentsWithMargin();
  const btMatrix3x3& ra = at.getBasis();
  const btMatrix3x3& rb = bt.getBasis();
  // b's axes in a's frame, and the centre offset there.
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = ra.getColumn(i).dot(rb.getColumn(j));
      // The small term only widens the projected boxes, so an axis that rounding has made doubtful
      // cannot separate them by mistake.
      absR[i][j] = std::fabs(r[i][j]) + 1e-6f;  // near-parallel edges give a null cross product
    }
  const btVector3 offset = bt.getOrigin() - at.getOrigin();
  const float t[3] = {offset.dot(ra.getColumn(0)), offset.dot(ra.getColumn(1)), offset.dot(ra.getColumn(2))};
  // Face axes of a. With aligned boxes of half extent 1 and d 0.1, the limit is about 2.1: an
  // offset of 2.05 stays in reach, while 2.2 separates them and ends the test.
  for (int i = 0; i < 3; ++i) {
    float rb0 = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
    if (std::fabs(t[i]) > ha[i] + rb0) return false;
  }
  // Face axes of b: the offset is turned onto b's axis j through r, and a is projected onto it.
  for (int j = 0; j < 3; ++j) {
    float ra0 = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
    float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(tj) > ra0 + hb[j]) return false;
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // The axis is the cross product of a's edge i and b's edge j, so only the other two axes of
      // each box add to its projection; for i = 2 those are 0 and 1. The axis is not normalised,
      // which is fine because both sides of the comparison carry the same scale.
      int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra0 = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
      float rb0 = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      float dist = std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
      if (dist > ra0 + rb0) return false;
    }
  // No candidate axis separates the boxes, which for two convex boxes means they meet.
  return true;
}

// Keeps the nearest distance Bullet reports between the two shapes.
struct NearestResult : btManifoldResult {
  // Infinity stands for "no point reported", which fails the final comparison with any finite d.
  float nearest = std::numeric_limits<float>::infinity();
  NearestResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) : btManifoldResult(a, b) {}
  // The depth is a signed distance, negative when the shapes overlap. The base method would store
  // the point in a manifold, and none is supplied here, so it is not called.
  void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
    nearest = std::min(nearest, static_cast<float>(depth));
  }
};

bool ByBullet(const btCollisionShape& a, const btTransform& at, const btCollisionShape& b, const btTransform& bt,
              float d, btCollisionDispatcher& dispatcher) {
  // Bullet's algorithms read shapes through collision objects, so two temporary ones carry the
  // placements. They join no world.
  btCollisionObject oa, ob;
  oa.setCollisionShape(const_cast<btCollisionShape*>(&a));
  oa.setWorldTransform(at);
  ob.setCollisionShape(const_cast<btCollisionShape*>(&b));
  ob.setWorldTransform(bt);
  btCollisionObjectWrapper wa(nullptr, &a, &oa, at, -1, -1), wb(nullptr, &b, &ob, bt, -1, -1);
  btCollisionAlgorithm* algorithm = dispatcher.findAlgorithm(&wa, &wb, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
  if (!algorithm) return false;  // two meshes: Bullet has no test for them, nor had the solid world
  NearestResult result(&wa, &wb);
  // Without this threshold, shapes that are apart but within d could go unreported.
  result.m_closestPointDistanceThreshold = d;
  btDispatcherInfo info;
  algorithm->processCollision(&wa, &wb, info, &result);
  // The algorithm was constructed in memory the dispatcher manages, so it is destroyed by hand and
  // the memory given back; delete must not be used on it.
  algorithm->~btCollisionAlgorithm();
  dispatcher.freeCollisionAlgorithm(algorithm);
  return result.nearest <= d;
}

}  // namespace

bool ShapesTouch(const btCollisionShape& inA, const btTransform& inAt, const btCollisionShape& inB,
                 const btTransform& inBt, float inDistance, btCollisionDispatcher& inFallback) {
  const int ta = inA.getShapeType(), tb = inB.getShapeType();
  if (ta == SPHERE_SHAPE_PROXYTYPE && tb == SPHERE_SHAPE_PROXYTYPE)
    return SphereSphere(static_cast<const btSphereShape&>(inA), inAt, static_cast<const btSphereShape&>(inB), inBt,
                        inDistance);
  if (ta == SPHERE_SHAPE_PROXYTYPE && tb == BOX_SHAPE_PROXYTYPE)
    return SphereBox(static_cast<const btSphereShape&>(inA), inAt, static_cast<const btBoxShape&>(inB), inBt,
                     inDistance);
  // SphereBox wants the sphere first. Swapping the sides is harmless, since the answer has no
  // direction.
  if (ta == BOX_SHAPE_PROXYTYPE && tb == SPHERE_SHAPE_PROXYTYPE)
    return SphereBox(static_cast<const btSphereShape&>(inB), inBt, static_cast<const btBoxShape&>(inA), inAt,
                     inDistance);
  if (ta == BOX_SHAPE_PROXYTYPE && tb == BOX_SHAPE_PROXYTYPE)
    return BoxBox(static_cast<const btBoxShape&>(inA), inAt, static_cast<const btBoxShape&>(inB), inBt, inDistance);
  return ByBullet(inA, inAt, inB, inBt, inDistance, inFallback);
}

}  // namespace fw
