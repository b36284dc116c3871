// On every real track the ray tree answers the ground probes exactly as Bullet's own mesh ray test
// does: the track's mesh colliders as the track loader makes them, rays at every triangle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/tracks/TrackLoader.h"
#include "content/tracks/TrackScenes.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/MeshRayCheck.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace frostwake {
namespace {

class TrackRayTreeTest : public ::testing::TestWithParam<const char*> {
 protected:
  TrackRayTreeTest() : loop(world) {
    fw::World::SetCurrent(&world);
    fw::Physics::ResetSettings();
    loop.AddSubsystem(&physics);
    TrackLoader::SetDirectory(std::string(FROSTWAKE_SOURCE_DIR) + "/data/tracks");
  }
  ~TrackRayTreeTest() override {
    world.DestroyAll();
    TrackLoader::SetDirectory("");
    fw::Physics::ResetSettings();
    fw::World::SetCurrent(nullptr);
  }
  fw::World world;
  fw::GameLoop loop;
  fw::PhysicsWorld physics;
};

TEST_P(TrackRayTreeTest, EveryTriangleAnswersAsBullet) {
  ASSERT_TRUE(TryBuildTrackScene(GetParam()));
  const std::vector<fw::MeshCollider*> colliders = world.FindObjectsOfType<fw::MeshCollider>();
  ASSERT_FALSE(colliders.empty());
  for (fw::MeshCollider* collider : colliders) {
    const fw::Mesh& mesh = *collider->sharedMesh();
    // The arrays a mesh collider hands Bullet: the track's pieces are unscaled.
    std::vector<float> positions;
    for (const fw::Vector3& v : mesh.vertices) positions.insert(positions.end(), {v.x, v.y, v.z});
    const std::vector<int> indices(mesh.triangles.begin(), mesh.triangles.end());
    const testsupport::MeshRayCheck check(positions, indices);
    int hits = 0;
    check.ExpectSameAnswers(testsupport::RaysAtEveryTriangle(positions, indices, testsupport::RaySet::kProbes),
                            std::string(GetParam()) + " " + collider->gameObject()->name(), hits);
    EXPECT_GT(hits, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(AllTracks, TrackRayTreeTest, ::testing::ValuesIn(kTrackScenes),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace frostwake
