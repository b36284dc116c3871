// The ray tree over a mesh answers as Bullet's own mesh ray test does, to the bit, on meshes built to
// make ties (flat quads split on a diagonal, corners shared by six triangles), overhangs and grazing
// rays, at small and at track-sized coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/MeshRayCheck.h"

namespace {

using testsupport::MeshRay;
using testsupport::MeshRayCheck;

struct Mesh {
  std::vector<float> positions;
  std::vector<int> indices;
};

// A grid of quads, cols x rows of `size`, heights from `height`; each quad split on alternating
// diagonals so corners are shared by up to six triangles. Faces point up.
template <class Height>
void AddGrid(Mesh& m, btVector3 origin, int cols, int rows, float size, Height height) {
  const int base = static_cast<int>(m.positions.size() / 3);
  for (int z = 0; z <= rows; ++z)
    for (int x = 0; x <= cols; ++x) {
      const float px = origin.x() + x * size, pz = origin.z() + z * size;
      m.positions.insert(m.positions.end(), {px, origin.y() + height(x, z), pz});
    }
  auto at = [&](int x, int z) { return base + z * (cols + 1) + x; };
  for (int z = 0; z < rows; ++z)
    for (int x = 0; x < cols; ++x) {
      const int a = at(x, z), b = at(x + 1, z), c = at(x + 1, z + 1), d = at(x, z + 1);
      if ((x + z) % 2 == 0)
        m.indices.insert(m.indices.end(), {a, d, c, a, c, b});
      else
        m.indices.insert(m.indices.end(), {a, d, b, b, d, c});
    }
}

Mesh TestMesh(btVector3 origin) {
  Mesh m;
  // Flat: both triangles of a quad share a plane, so a ray down the diagonal ties.
  AddGrid(m, origin, 4, 4, 2.0f, [](int, int) { return 0.0f; });
  // Bumpy, beside it.
  AddGrid(m, origin + btVector3(8, 0, 0), 4, 4, 2.0f,
          [](int x, int z) { return 0.7f * std::sin(1.3f * x) * std::cos(0.9f * z) + 0.1f * x; });
  // An overhang above part of the flat stretch: rays down meet it first.
  AddGrid(m, origin + btVector3(2, 1.5f, 2), 2, 2, 2.0f, [](int x, int) { return 0.25f * x; });
  // A steep wall: rays skim it.
  AddGrid(m, origin + btVector3(0, 0, 8), 4, 1, 2.0f, [](int, int z) { return z * 6.0f; });
  return m;
}

struct Place {
  const char* name;
  btVector3 origin;
};

TEST(MeshRayTreeTest, SameHitsAsBulletAtEveryTriangleNearAndFarFromTheOrigin) {
  const Place places[] = {{"at the origin", {0, 0, 0}},
                          {"track-sized coordinates", {1523.25f, 187.5f, -2411.75f}},
                          {"negative coordinates", {-800.5f, -60.0f, -300.25f}}};
  for (const Place& place : places) {
    const Mesh mesh = TestMesh(place.origin);
    const MeshRayCheck check(mesh.positions, mesh.indices);
    int hits = 0;
    const std::vector<MeshRay> rays = testsupport::RaysAtEveryTriangle(mesh.positions, mesh.indices);
    check.ExpectSameAnswers(rays, place.name, hits);
    EXPECT_GT(hits, 0) << place.name;
    EXPECT_LT(hits, static_cast<int>(rays.size())) << place.name;
  }
}

TEST(MeshRayTreeTest, TiesNearestHitsMissesAndDegenerateRays) {
  const Mesh mesh = TestMesh({0, 0, 0});
  const MeshRayCheck check(mesh.positions, mesh.indices);
  struct Case {
    const char* what;
    MeshRay ray;
    bool hit;
  };
  const Case cases[] = {
      // Both triangles of a flat quad take this ray at the same fraction: the first in Bullet's walk
      // must win, not the first in ours.
      {"down the shared diagonal of a flat quad", {{1, 5, 1}, {1, -5, 1}}, true},
      {"down a corner shared by six triangles", {{2, 5, 2}, {2, -5, 2}}, true},
      {"down onto the overhang above the flat stretch", {{3, 5, 3}, {3, -5, 3}}, true},
      {"up from under the overhang: its back", {{3, 0.5f, 3}, {3, 4, 3}}, false},
      {"down beside the mesh", {{-1, 5, -1}, {-1, -5, -1}}, false},
      {"up, away from the mesh", {{1, 1, 1}, {1, 9, 1}}, false},
      {"in the plane of the flat stretch", {{-1, 0, 1}, {7.5f, 0, 1}}, false},
      {"along the flat stretch's edge line", {{-1, 0, 0}, {7.5f, 0, 0}}, false},
      {"skimming the flat stretch", {{-1, 1e-5f, 1.5f}, {7.5f, -1e-5f, 1.5f}}, true},
      {"into the steep wall sideways", {{1, 3, 7}, {1, 3, 12}}, true},
      {"stopping just above the surface", {{1.5f, 5, 0.5f}, {1.5f, 1e-4f, 0.5f}}, false},
      {"starting on the surface", {{1.5f, 0, 0.5f}, {1.5f, -5, 0.5f}}, false},
      {"zero length", {{1.5f, 2, 0.5f}, {1.5f, 2, 0.5f}}, false},
      {"a nearer hit already known", {{1.5f, 4, 0.5f}, {1.5f, -4, 0.5f}, 0.25f}, false},
      {"a hit exactly at the known distance", {{1.5f, 4, 0.5f}, {1.5f, -4, 0.5f}, 0.5f}, false},
      {"a known hit farther away", {{1.5f, 4, 0.5f}, {1.5f, -4, 0.5f}, 0.75f}, true},
      {"long, across the whole mesh", {{-1000, 400, -1000}, {1000, -400, 1000}}, true},
  };
  for (const Case& c : cases) {
    int hits = 0;
    check.ExpectSameAnswers({c.ray}, c.what, hits);
    EXPECT_EQ(hits == 1, c.hit) << c.what;
  }
}

}  // namespace
