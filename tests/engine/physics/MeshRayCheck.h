#pragma once
// The mesh ray tree against Bullet's own mesh ray test, ray by ray: the same triangle, and the same
// fraction and normal to the bit. Shared by the engine's small meshes and the content's real tracks.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/MeshRayTree.h"

namespace testsupport {

struct MeshRay {
  btVector3 from, to;
  float nearestSoFar = 1.0f;  // a hit already found on another collider
};

class MeshRayCheck {
 public:
  // The arrays are read in place, as a mesh collider's are: keep them alive with the check.
  MeshRayCheck(const std::vector<float>& positions, const std::vector<int>& indices)
      : mArray(static_cast<int>(indices.size() / 3), const_cast<int*>(indices.data()), 3 * sizeof(int),
               static_cast<int>(positions.size() / 3), const_cast<float*>(positions.data()), 3 * sizeof(float)),
        mShape(&mArray, true, true) {
    mObject.setCollisionShape(&mShape);
    mTree.Build(mShape, positions, indices);
  }

  struct Answer {
    bool hit = false;
    float fraction = 0.0f;
    int triangle = -1;
    btVector3 normal{0, 0, 0};
  };

  Answer Bullet(const MeshRay& ray) const {
    struct Recorder : btCollisionWorld::RayResultCallback {
      Answer answer;
      btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
        m_closestHitFraction = r.m_hitFraction;
        answer = {true, r.m_hitFraction, r.m_localShapeInfo->m_triangleIndex, r.m_hitNormalLocal};
        return r.m_hitFraction;
      }
    } recorder;
    recorder.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    recorder.m_closestHitFraction = ray.nearestSoFar;
    const btTransform from(btMatrix3x3::getIdentity(), ray.from), to(btMatrix3x3::getIdentity(), ray.to);
    btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&mObject), &mShape,
                                    mObject.getWorldTransform(), recorder);
    return recorder.answer;
  }

  Answer Tree(const MeshRay& ray) const {
    fw::detail::MeshRayTree::Hit hit;
    if (!mTree.Cast(ray.from, ray.to, ray.nearestSoFar, true, hit)) return {};
    // Turned by the object's basis as the engine's mesh cast turns it (here the identity, which still
    // makes a -0 a +0, as Bullet's own turn does).
    return {true, hit.fraction, hit.triangle, mObject.getWorldTransform().getBasis() * hit.normal};
  }

  // Every ray gives the same answer both ways; outHits counts the rays that hit, so a caller can see
  // its table reached both outcomes.
  void ExpectSameAnswers(const std::vector<MeshRay>& rays, const std::string& what, int& outHits) const {
    outHits = 0;
    for (size_t i = 0; i < rays.size(); ++i) {
      const Answer bullet = Bullet(rays[i]), tree = Tree(rays[i]);
      outHits += bullet.hit ? 1 : 0;
      const MeshRay& r = rays[i];
      const std::string where = what + " ray " + std::to_string(i) + " from (" + std::to_string(r.from.x()) + ", " +
                                std::to_string(r.from.y()) + ", " + std::to_string(r.from.z()) + ") to (" +
                                std::to_string(r.to.x()) + ", " + std::to_string(r.to.y()) + ", " +
                                std::to_string(r.to.z()) + ")";
      ASSERT_EQ(tree.hit, bullet.hit) << where;
      if (!bullet.hit) continue;
      ASSERT_EQ(tree.triangle, bullet.triangle) << where;
      // Bit for bit: a race follows from these numbers.
      ASSERT_EQ(std::memcmp(&tree.fraction, &bullet.fraction, sizeof(float)), 0)
          << where << ": " << tree.fraction << " against " << bullet.fraction;
      for (int k = 0; k < 3; ++k)
        ASSERT_EQ(std::memcmp(&tree.normal[k], &bullet.normal[k], sizeof(float)), 0) << where << " normal " << k;
    }
  }

  const btBvhTriangleMeshShape& shape() const { return mShape; }

 private:
  btTriangleIndexVertexArray mArray;
  btBvhTriangleMeshShape mShape;
  btCollisionObject mObject;
  fw::detail::MeshRayTree mTree;
};

// kAll: every kind below; kProbes: the ground probes' kinds only (down, along the normal, slanted), for
// meshes of thousands of triangles.
enum class RaySet { kAll, kProbes };

// Rays at every triangle where ties and misses happen: its centre, its corners, its edges' middles and
// points a hair outside them, each from above, along the face normal, slanted, from behind and
// grazing the face; and rays cut short before the surface or given a nearer hit found elsewhere.
inline std::vector<MeshRay> RaysAtEveryTriangle(const std::vector<float>& positions, const std::vector<int>& indices,
                                                RaySet set = RaySet::kAll) {
  const bool all = set == RaySet::kAll;
  std::vector<MeshRay> rays;
  auto vertex = [&](int i) {
    const size_t k = static_cast<size_t>(i) * 3;
    return btVector3(positions[k], positions[k + 1], positions[k + 2]);
  };
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const btVector3 a = vertex(indices[t]), b = vertex(indices[t + 1]), c = vertex(indices[t + 2]);
    btVector3 n = (b - a).cross(c - a);
    if (n.length2() == 0) continue;
    n.normalize();
    const btVector3 centre = (a + b + c) / 3;
    const btScalar size = std::max({(b - a).length(), (c - b).length(), (a - c).length()});
    std::vector<btVector3> targets = {centre, a, b, c, (a + b) / 2, (b + c) / 2, (c + a) / 2};
    // Just outside each edge, by about the edge tolerance and by a little more.
    for (const btVector3& mid : {(a + b) / 2, (b + c) / 2, (c + a) / 2})
      for (btScalar out : {btScalar(1e-5), btScalar(1e-4), btScalar(1e-3)})
        if (all || out == btScalar(1e-4)) targets.push_back(mid + (mid - centre) * out);
    const btVector3 down(0, -1, 0), slant = (btVector3(0.3f, -1, 0.2f)).normalized();
    const btScalar reach = size + 2;
    for (const btVector3& p : targets) {
      rays.push_back({p - down * reach, p + down * reach});
      rays.push_back({p + n * 2, p - n * 0.5f});
      rays.push_back({p - slant * reach, p + slant * 0.5f});
      if (!all) continue;
      // From behind the face, and starting on it.
      rays.push_back({p - n * 2, p + n * 0.5f});
      rays.push_back({p, p - n * 2});
    }
    if (!all) continue;
    // Grazing: along the face a hair above it, and in its plane.
    const btVector3 along = (b - a).normalized();
    rays.push_back({centre + n * 1e-4f - along * size, centre + n * 1e-4f + along * size});
    rays.push_back({centre - along * size, centre + along * size});
    rays.push_back({centre + n * 0.01f - along * size, centre - n * 0.01f + along * size});
    // Stopping short of the face, a nearer hit known before, and one at exactly this hit's distance.
    rays.push_back({centre + n * 2, centre + n * 0.5f});
    rays.push_back({centre + n * 2, centre - n * 2, 0.25f});
    rays.push_back({centre + n * 2, centre - n * 2, 0.5f});
  }
  return rays;
}

}  // namespace testsupport
