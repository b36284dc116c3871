/*
 * Casts rays through Physics::Raycast at small scenes built in the running world of
 * PhysicsFixture, and compares what comes back with values worked out by hand. A test creates
 * objects with colliders, casts, and reads the RaycastHit. Colliders have to be found as soon as
 * they are added, since only one test steps the world. Where a transform changes after its
 * collider was added, Physics::SyncTransforms() comes before the next cast.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Log.h"

using namespace fw;

namespace {

class RaycastTest : public PhysicsFixture {
 protected:
  // Layer and position are set before the collider is added, so it starts out in its place and a
  // test can cast at once without SyncTransforms().
  MeshCollider* AddQuad(const char* name, int layer, const Vector3& at = Vector3::zero()) {
    GameObject* g = GameObject::Create(name);
    g->SetLayer(layer);
    g->transform().SetPosition(at);
    return g->AddComponent<MeshCollider>(Quad());
  }
};

// A point on the quad in its own x and z, and the triangle that covers it: at (0.5, 1.5) z is
// greater than x, so triangle 0, with UV (0.25, 0.75).
struct MeshHitCase {
  float x, z;
  int triangle;
};

TEST_F(RaycastTest, MeshHitReportsTriangleFaceNormalAndInterpolatedUV) {
  MeshCollider* quad = AddQuad("Ground", Layers::kGround);
  // Above the diagonal x = z lies triangle 0, below it triangle 1.
  const MeshHitCase cases[] = {{0.5f, 1.5f, 0}, {1.5f, 0.5f, 1}, {0.2f, 1.9f, 0}, {1.9f, 0.1f, 1}};
  // The points keep off the diagonal, where both triangles are met at the same distance and the
  // index would hang on how the tie is settled.
  for (const MeshHitCase& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({c.x, 5, c.z}, Vector3::down(), 10.0f, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.collider, quad);
    EXPECT_EQ(hit.triangleIndex, c.triangle) << c.x << "," << c.z;
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    EXPECT_EQ(hit.normal, Vector3::up());
    EXPECT_NEAR(hit.point.x, c.x, 1e-4f);
    EXPECT_NEAR(hit.point.z, c.z, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.x, c.x / 2, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, c.z / 2, 1e-4f);
    EXPECT_EQ(hit.transform(), &quad->transform());
  }
}

TEST_F(RaycastTest, MovedAndScaledMeshStillGivesItsOwnUV) {
  MeshCollider* quad = AddQuad("Ground", Layers::kGround, {10, 1, 10});
  quad->transform().SetLocalScale({3, 1, 3});
  quad->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  Physics::SyncTransforms();
  // The quad now covers x 10..16, z 4..10; mesh (x, z) goes to world (10 + 3z, 10 - 3x).
  RaycastHit hit;
  // Mesh point (0.5, 1.5) lands at world x 14.5, z 8.5, and the drop from y = 4 to the quad at y =
  // 1 is 3. Triangle and UV must be those of the unmoved quad at that point: 0 and (0.25, 0.75).
  ASSERT_TRUE(Physics::Raycast({10 + 3 * 1.5f, 4, 10 - 3 * 0.5f}, Vector3::down(), 10.0f, Physics::kAllLayers, hit));
  EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
  EXPECT_EQ(hit.triangleIndex, 0);
  EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-3f);
  EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-3f);
}

TEST_F(RaycastTest, MissesBackFacesRangeAndZeroDirection) {
  AddQuad("Ground", Layers::kGround);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({1, -5, 0.5f}, Vector3::up(), 10.0f, Physics::kAllLayers, hit));  // from below
  EXPECT_FALSE(Physics::Raycast({1, 5, 0.5f}, Vector3::down(), 4.9f, Physics::kAllLayers, hit));  // too short
  // A zero direction names no line to follow and counts as a miss.
  EXPECT_FALSE(Physics::Raycast({1, 5, 0.5f}, Vector3::zero(), 10.0f, Physics::kAllLayers, hit));
  EXPECT_FALSE(Physics::Raycast({5, 5, 5}, Vector3::down(), 10.0f, Physics::kAllLayers, hit));  // beside it
  // The direction need not be of unit length.
  EXPECT_TRUE(Physics::Raycast({1, 5, 0.5f}, {0, -7, 0}, 10.0f, Physics::kAllLayers, hit));
  // Distance is in world units, not in multiples of the direction passed in: 5, not 5 / 7.
  EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
}

TEST_F(RaycastTest, LayerMaskPicksTheLayersAndTriggersAreNeverHit) {
  MeshCollider* ground = AddQuad("Ground", Layers::kGround);
  // The ice lies one unit above the ground, so the ray from y = 5 reaches it after 4 units and the
  // ground after 5. With Ground alone in the mask the ray has to go on through the ice.
  MeshCollider* ice = AddQuad("Ice", Layers::kIce, {0, 1, 0});
  GameObject* trigger = GameObject::Create("Finish");
  trigger->transform().SetPosition({1, 3, 1});
  trigger->AddComponent<BoxCollider>(Vector3(4, 1, 4))->SetIsTrigger(true);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 5, 0.5f}, Vector3::down(), 10.0f, Layers::GetMask({"Ground"}), hit));
  EXPECT_EQ(hit.collider, ground);
  ASSERT_TRUE(Physics::Raycast({1, 5, 0.5f}, Vector3::down(), 10.0f, Layers::GetMask({"Ice"}), hit));
  EXPECT_EQ(hit.collider, ice);
  ASSERT_TRUE(Physics::Raycast({1, 5, 0.5f}, Vector3::down(), 10.0f, Layers::GetMask({"Ground", "Ice"}), hit));
  EXPECT_EQ(hit.collider, ice);  // the nearer one
  EXPECT_FALSE(Physics::Raycast({1, 5, 0.5f}, Vector3::down(), 10.0f, Layers::GetMask({"Vehicle"}), hit));
  // A name that belongs to no layer adds no bit, and the known names beside it still count.
  EXPECT_EQ(Layers::GetMask({"Ground", "Nowhere"}), Layers::Mask(Layers::kGround));
}

TEST_F(RaycastTest, PrimitivesReportNoTriangleAndRaysFromInsideMissThem) {
  GameObject* g = GameObject::Create("Ball");
  g->transform().SetPosition({0, 0, 5});
  auto* sphere = g->AddComponent<SphereCollider>(1.0f);
  RaycastHit hit;
  // The ball spans z 4 to 6, so the ray meets it after 4 units, on the side that faces the ray's
  // start.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 10.0f, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.collider, sphere);
  EXPECT_EQ(hit.triangleIndex, -1);
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
  EXPECT_EQ(hit.normal, Vector3::back());
  // From the centre the ray could meet the surface only from within, which is no hit.
  EXPECT_FALSE(Physics::Raycast({0, 0, 5}, Vector3::forward(), 10.0f, Physics::kAllLayers, hit));
}

TEST_F(RaycastTest, BodyPartsAreHitAndNameTheirBody) {
  Rigidbody* rb = Body("Racer", {0, 0, 10});
  // The part has a collider but no Rigidbody of its own, so the hit must name the one on its
  // parent. The box reaches half a unit towards the ray from z = 10, hence 9.5.
  GameObject* part = GameObject::Create("Part", rb->gameObject());
  part->transform().SetLocalPosition({0, 2, 0});
  auto* box = part->AddComponent<BoxCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 2, 0}, Vector3::forward(), 20.0f, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.collider, box);
  EXPECT_EQ(hit.rigidbody(), rb);
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

TEST_F(RaycastTest, SwitchedOffColliderIsNotHitUntilSwitchedOnAgain) {
  MeshCollider* quad = AddQuad("Ground", Layers::kGround);
  quad->gameObject()->SetActive(false);
  // Neither cast follows a Step() or SyncTransforms(), so switching the object off or on must
  // count for rays at once.
  EXPECT_FALSE(Physics::Raycast({1, 5, 0.5f}, Vector3::down(), 10.0f));
  quad->gameObject()->SetActive(true);
  EXPECT_TRUE(Physics::Raycast({1, 5, 0.5f}, Vector3::down(), 10.0f));
}

TEST_F(RaycastTest, NearestOfManyFixedCollidersAndMovedOnesWhereTheyAreNow) {
  // A row of boxes made far to near: the nearest is hit whatever order they were made in.
  std::vector<BoxCollider*> boxes;
  // The centres run from z = 32 down to z = 5, so boxes.back() is the nearest, its near face at
  // 4.5.
  for (int i = 9; i >= 0; --i) {
    GameObject* g = GameObject::Create("Ice");
    g->SetLayer(Layers::kIce);
    g->transform().SetPosition({0, 0, 5.0f + 3.0f * static_cast<float>(i)});
    boxes.push_back(g->AddComponent<BoxCollider>());
  }
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 100.0f, 1 << Layers::kIce, hit));
  EXPECT_EQ(hit.collider, boxes.back());
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

  // A fixed collider moved away is missed where it was and hit where it went.
  boxes.back()->transform().SetPosition({20, 0, 5});
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 100.0f, 1 << Layers::kIce, hit));
  // Made with i = 1 and centred at z = 8, this is the nearest box left in the row.
  EXPECT_EQ(hit.collider, boxes[8]);
  ASSERT_TRUE(Physics::Raycast({20, 0, 0}, Vector3::forward(), 100.0f, 1 << Layers::kIce, hit));
  EXPECT_EQ(hit.collider, boxes.back());
}

TEST_F(RaycastTest, BodyPlacedAnewIsHitThereBeforeTheNextStep) {
  Rigidbody* rb = Body("Racer", {0, 0, 10});
  auto* box = rb->gameObject()->AddComponent<BoxCollider>();
  // The step lets the world take in the body at its first place; after that only SyncTransforms()
  // carries the move over.
  Step();
  rb->transform().SetPosition({30, 0, 10});
  Physics::SyncTransforms();
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 20.0f, Physics::kAllLayers, hit));
  ASSERT_TRUE(Physics::Raycast({30, 0, 0}, Vector3::forward(), 20.0f, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.collider, box);
}

TEST_F(RaycastTest, BrokenMeshIsRefusedWithAWarning) {
  auto mesh = Quad();
  // Quad() has four vertices, 0 to 3, so index 7 points past the end.
  mesh->triangles = {0, 1, 7};
  GameObject* g = GameObject::Create("Bad");
  g->AddComponent<MeshCollider>(mesh);
  // This ray would hit triangle 0 of an unspoilt quad, so the miss shows that the mesh gave no
  // surface.
  EXPECT_FALSE(Physics::Raycast({0.5f, 5, 1}, Vector3::down(), 10.0f));
  EXPECT_TRUE(LogCapture::Contains("refers to a missing vertex"));
}

}  // namespace
