// Ground probes into a real track's mesh: the ray tree the game casts through against Bullet's own
// walk over the same shape (the path rays took before), on the same rays. Rays are a racer's probe:
// 2.5 long, down from 2 above points spread over the track's surface, taken in the order of the mesh.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "content/tracks/TrackLoader.h"
#include "content/tracks/TrackScenes.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/MeshRayTree.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AssetFolder.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/World.h"

namespace {

// Both ends are in the mesh's own space, since the vertices are copied without the collider's
// transform.
struct Probe {
  btVector3 from, to;
};

// One mesh as a mesh collider hands it to Bullet, with the tree over it.
struct MeshShape {
  // Flat x, y, z triples. Bullet's index and vertex array points into this list and the next one
  // without copying, so neither may be resized once the array exists. The order of the members
  // matters too: they are destroyed from the last up, so the object goes before its shape, the
  // shape before the array and the array before the numbers it reads.
  std::vector<float> positions;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
  btCollisionObject object;
  fw::detail::MeshRayTree tree;
  std::vector<Probe> probes;
};

struct TrackMeshes {
  std::vector<std::unique_ptr<MeshShape>> meshes;

  // Builds the scene in a temporary world, copies out what the rays need and tears the world down
  // again, so the benchmarks hold no scene objects. A scene that fails to build leaves the list
  // empty.
  explicit TrackMeshes(const char* scene) {
    fw::World world;
    fw::World::SetCurrent(&world);
    fw::GameLoop loop(world);
    fw::PhysicsWorld physics;
    loop.AddSubsystem(&physics);
    frostwake::TrackLoader::SetDirectory(fw::AssetFolder::SourceTreeFolder() + "/tracks");
    if (frostwake::TryBuildTrackScene(scene)) {
      for (fw::MeshCollider* c : world.FindObjectsOfType<fw::MeshCollider>()) {
        auto m = std::make_unique<MeshShape>();
        for (const fw::Vector3& v : c->sharedMesh()->vertices) m->positions.insert(m->positions.end(), {v.x, v.y, v.z});
        m->indices.assign(c->sharedMesh()->triangles.begin(), c->sharedMesh()->triangles.end());
        // The divisions turn list lengths into counts of triangles and vertices. The strides are
        // in bytes, three ints a triangle and three floats a vertex, with no padding between them.
        m->array = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(m->indices.size() / 3), m->indices.data(), 3 * static_cast<int>(sizeof(int)),
            static_cast<int>(m->positions.size() / 3), m->positions.data(), 3 * static_cast<int>(sizeof(float)));
        m->shape = std::make_unique<btBvhTriangleMeshShape>(m->array.get(), true, true);
        m->object.setCollisionShape(m->shape.get());
        m->tree.Build(*m->shape, m->positions, m->indices);
        // Takes a place in the index list, not a vertex number: if indices[k] is 4, the corner is
        // read from floats 12, 13 and 14.
        auto corner = [&](size_t k) {
          const size_t v = static_cast<size_t>(m->indices[k]) * 3;
          return btVector3(m->positions[v], m->positions[v + 1], m->positions[v + 2]);
        };
        // Three points a triangle, at a quarter, the centre and three quarters between its corners.
        for (size_t t = 0; t + 2 < m->indices.size(); t += 3) {
          const btVector3 a = corner(t), b = corner(t + 1), c2 = corner(t + 2);
          for (float w : {0.25f, 0.5f, 0.75f}) {
            // The weights add up to 1, so the point lies on the triangle, on the line from the
            // middle of side ab to the third corner. For w = 0.25 they are 0.375, 0.375 and 0.25.
            const btVector3 p = a * (1 - w) * 0.5f + b * (1 - w) * 0.5f + c2 * w;
            // The probe's own triangle is met at 2 / 2.5 = 0.8 of the way, unless another surface
            // lies above it.
            m->probes.push_back({p + btVector3(0, 2, 0), p - btVector3(0, 0.5f, 0)});
          }
        }
        meshes.push_back(std::move(m));
      }
    }
    // The objects go while their world is still current and the physics subsystem still runs.
    world.DestroyAll();
    loop.Shutdown();
    frostwake::TrackLoader::SetDirectory("");
    fw::World::SetCurrent(nullptr);
  }
};

// Loads a scene at its first request and keeps it, so both benchmarks cast at the same meshes and
// repeated calls don't load again. The entries are held by pointer, which keeps returned
// references valid when the list grows.
const TrackMeshes& Track(const char* scene) {
  static std::vector<std::pair<std::string, std::unique_ptr<TrackMeshes>>> loaded;
  for (auto& [name, meshes] : loaded)
    if (name == scene) return *meshes;
  loaded.emplace_back(scene, std::make_unique<TrackMeshes>(scene));
  return *loaded.back().second;
}

const char* const kScenes[] = {"Oval", "LoopForest"};

void BM_ProbeThroughTree(benchmark::State& state) {
  const TrackMeshes& track = Track(kScenes[state.range(0)]);
  int64_t rays = 0, hits = 0;
  for (auto _ : state) {
    for (const auto& m : track.meshes)
      for (const Probe& p : m->probes) {
        fw::detail::MeshRayTree::Hit hit;
        hits += m->tree.Cast(p.from, p.to, 1.0f, true, hit) ? 1 : 0;
      }
    // Counted a mesh at a time, outside the loop over probes, to add next to nothing to the
    // timing.
    for (const auto& m : track.meshes) rays += static_cast<int64_t>(m->probes.size());
  }
  benchmark::DoNotOptimize(hits);
  // Makes the report give rays per second, as one iteration is a pass over all the probes of the
  // track.
  state.SetItemsProcessed(rays);
  state.SetLabel(kScenes[state.range(0)]);
}
BENCHMARK(BM_ProbeThroughTree)->Arg(0)->Arg(1);

void BM_ProbeThroughBulletsWalk(benchmark::State& state) {
  const TrackMeshes& track = Track(kScenes[state.range(0)]);
  struct Closest : btCollisionWorld::RayResultCallback {
    // Storing and returning the fraction shortens the ray for the rest of the walk, so later
    // triangles count only if they are nearer.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
      return m_closestHitFraction = r.m_hitFraction;
    }
  };
  int64_t rays = 0, hits = 0;
  for (auto _ : state) {
    for (const auto& m : track.meshes)
      for (const Probe& p : m->probes) {
        Closest cb;
        cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
        // Bullet takes the ends as transforms; for a ray just their origins matter.
        const btTransform from(btMatrix3x3::getIdentity(), p.from), to(btMatrix3x3::getIdentity(), p.to);
        btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&m->object), m->shape.get(),
                                        m->object.getWorldTransform(), cb);
        // The fraction starts at 1 and drops only when something is hit.
        hits += cb.m_closestHitFraction < 1.0f ? 1 : 0;
      }
    for (const auto& m : track.meshes) rays += static_cast<int64_t>(m->probes.size());
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(rays);
  state.SetLabel(kScenes[state.range(0)]);
}
BENCHMARK(BM_ProbeThroughBulletsWalk)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
