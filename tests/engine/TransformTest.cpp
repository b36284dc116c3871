/*
 * Checks a transform's world placement, its inverse and its change stamp on a chain of nested
 * objects. Most tests build the same three-level chain, change a level and compare the leaf's
 * answers with a second way of computing them: matrices multiplied afresh, the inverse matrix or a
 * prebuilt point map. The uneven scales and turns matter, because a wrong order of multiplication
 * would go unseen on a plain chain.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/InversePointMap.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "support/EngineState.h"

using namespace fw;

namespace {

class TransformTest : public ::testing::Test {
 protected:
  TransformTest() {
    testsupport::ResetEngineState();
    World::SetCurrent(&world);
  }
  // This body runs before the members are destroyed, so the current world is cleared while the
  // world still exists.
  ~TransformTest() override { World::SetCurrent(nullptr); }

  // root > middle > leaf, each turned, moved and scaled unevenly.
  void MakeChain() {
    root = &GameObject::Create("Root")->transform();
    middle = &GameObject::Create("Middle", root->gameObject())->transform();
    leaf = &GameObject::Create("Leaf", middle->gameObject())->transform();
    root->SetLocalPosition({3, -1, 7});
    root->SetLocalRotation(Quaternion::Euler({10, 40, -5}));
    root->SetLocalScale({2, 1, 0.5f});
    middle->SetLocalPosition({0, 4, -2});
    middle->SetLocalRotation(Quaternion::Euler({-30, 15, 60}));
    middle->SetLocalScale({1, 3, 1});
    leaf->SetLocalPosition({1, 1, 1});
    leaf->SetLocalRotation(Quaternion::Euler({5, -70, 20}));
  }
  // The world matrix built afresh from the local values, level by level.
  static Matrix4x4 Fresh(const Transform& t) {
    Matrix4x4 local = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    return t.parent() ? Fresh(*t.parent()) * local : local;
  }
  static void ExpectMatrixNear(const Matrix4x4& a, const Matrix4x4& b) {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) EXPECT_NEAR(a(r, c), b(r, c), 1e-4f) << r << "," << c;
  }

  World world;
  // Null until MakeChain runs; they point into objects the fixture does not own.
  Transform* root = nullptr;
  Transform* middle = nullptr;
  Transform* leaf = nullptr;
};

TEST_F(TransformTest, CachedPlacementFollowsEveryChangeUpTheChain) {
  MakeChain();
  ExpectMatrixNear(leaf->localToWorldMatrix(), Fresh(*leaf));
  const uint64_t before = leaf->changeStamp();

  // A change two levels up reaches the leaf's cached matrix, rotation, scale and stamp.
  root->SetLocalRotation(Quaternion::Euler({0, -100, 30}));
  EXPECT_GT(leaf->changeStamp(), before);
  ExpectMatrixNear(leaf->localToWorldMatrix(), Fresh(*leaf));
  EXPECT_EQ(leaf->rotation(), root->localRotation() * middle->localRotation() * leaf->localRotation());
  root->SetLocalScale({1, 2, 3});
  // The scales multiply per axis: (1, 2, 3) by (1, 3, 1), with the leaf's own scale left at one.
  EXPECT_EQ(leaf->lossyScale(), Vector3(1, 6, 3));

  // A new parent whose own stamp is older still counts as a change.
  Transform* other = &GameObject::Create("Other")->transform();
  const uint64_t atMove = leaf->changeStamp();
  // With false the local values stay as they are, so the leaf jumps: its local (1, 1, 1) under a
  // parent at (0, 10, 0) gives the (1, 11, 1) below.
  leaf->SetParent(other, false);
  EXPECT_NE(leaf->changeStamp(), atMove);
  ExpectMatrixNear(leaf->localToWorldMatrix(), Fresh(*leaf));
  other->SetPosition({0, 10, 0});
  EXPECT_EQ(leaf->position(), Vector3(1, 11, 1));

  // Reading leaves the stamp where it is.
  const uint64_t settled = leaf->changeStamp();
  leaf->position();
  leaf->localToWorldMatrix();
  EXPECT_EQ(leaf->changeStamp(), settled);
}

TEST_F(TransformTest, InverseTransformPointUndoesTransformPoint) {
  MakeChain();
  for (const Vector3& p : {Vector3(0, 0, 0), Vector3(1, -2, 3), Vector3(-40, 12.5f, 7)}) {
    // Inside this loop the name means a point in world space and hides the fixture's World.
    Vector3 world = leaf->TransformPoint(p);
    EXPECT_LT((leaf->InverseTransformPoint(world) - p).magnitude(), 1e-3f);
    Vector3 byMatrix = leaf->worldToLocalMatrix().MultiplyPoint3x4(world);
    EXPECT_LT((leaf->InverseTransformPoint(world) - byMatrix).magnitude(), 1e-3f);
  }
  // A flattened axis maps to zero rather than to infinity; the others still come back.
  middle->SetLocalScale({1, 0, 1});
  Vector3 local = leaf->InverseTransformPoint({5, 5, 5});
  EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z));
}

TEST_F(TransformTest, InversePointMapGivesInverseTransformPointBitForBit) {
  MakeChain();
  // A chain deeper than the map keeps inline, hanging off the leaf.
  Transform* deep = leaf;
  // Nine more levels under root, middle and leaf make a chain of twelve.
  for (int i = 0; i < 9; ++i) {
    deep = &GameObject::Create("Deep", deep->gameObject())->transform();
    deep->SetLocalPosition({0.5f * i, -1, 2});
    deep->SetLocalRotation(Quaternion::Euler({7.0f * i, 11, -3}));
  }
  // The very large and very small values bring out rounding, which would differ if the map did its
  // steps in another order.
  const Vector3 points[] = {{0, 0, 0}, {1, -2, 3}, {-40, 12.5f, 7}, {1e6f, -3e5f, 2e6f}, {1e-7f, 0, -1e-7f}};
  // Compares the floats with no tolerance; a NaN on either side fails.
  auto same = [](Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  auto check = [&](const char* name) {
    for (const Transform* t : {root, middle, leaf, deep}) {
      // Built anew in each round, after the changes, so it reflects the chain as it stands.
      const InversePointMap map(*t);
      for (const Vector3& p : points)
        EXPECT_TRUE(same(map(p), t->InverseTransformPoint(p))) << name << " " << t->gameObject()->name();
    }
  };
  check("turned and scaled");
  middle->SetLocalScale({1, 0, -2});  // a flattened and a mirrored axis
  check("flattened");
  root->SetLocalRotation(Quaternion::identity());
  root->SetLocalScale(Vector3::one());
  // Only the root is plain by now; middle keeps its scale of (1, 0, -2) from the step before.
  check("plain root");
}

TEST_F(TransformTest, SettingTheWorldPlacementOfAChildKeepsItThere) {
  MakeChain();
  leaf->SetPosition({10, 20, 30});
  // Turning the leaf after placing it must not move it, since a transform turns about its own
  // position.
  leaf->SetRotation(Quaternion::Euler({0, 90, 0}));
  EXPECT_LT((leaf->position() - Vector3(10, 20, 30)).magnitude(), 1e-3f);
  EXPECT_EQ(leaf->rotation(), Quaternion::Euler({0, 90, 0}));
}

}  // namespace
