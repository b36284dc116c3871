/*
 * Builds small meshes whose vertices can be worked out by hand and compares positions, texture
 * coordinates, normals and triangle order with them. Splines or line points go in as rails, paths
 * and profiles; a builder sweeps them into a grid, and the mesh is read back from the MeshFilter
 * on the builder's object. Grids are stored row by row, so vertex r * columns + c is the one in
 * row r and column c, and the tests index by that rule throughout. Builders are set up completely
 * before Build or RefreshIfChanged is called, and splines, builders and meshes live in the
 * fixture's world.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/track/VoLine.h"
#include "game/track/VoMeshBirail.h"
#include "game/track/VoMeshPlane.h"
#include "game/track/VoMeshRail.h"
#include "game/track/VoMeshSmoothCollider.h"
#include "game/track/VoPattern.h"
#include "game/track/VoSpline.h"

namespace frostwake {
namespace {

using fw::Quaternion;
using fw::Vector2;
using fw::Vector3;

class VoMeshBuildersTest : public ::testing::Test {
 protected:
  void SetUp() override { fw::World::SetCurrent(&mWorld); }
  void TearDown() override { fw::World::SetCurrent(nullptr); }

  // A straight rail along +z at x, control points every inStep, handles a third of the way.
  VoSpline* MakeRail(float inX, int inPoints, float inStep) {
    // MakeRail(10, 3, 50) puts points at z 0, 50 and 100 with handles about 16.7 long. The
    // identity rotation faces +z, so the handles lie along the rail and it stays straight.
    VoSpline* s = fw::GameObject::Create("Rail")->AddComponent<VoSpline>();
    for (int i = 0; i < inPoints; ++i)
      s->AddPoint(Vector3(inX, 0, inStep * static_cast<float>(i)), Quaternion::identity(), inStep / 3.0f);
    return s;
  }
  // A flat profile from (0,0,0) to (inWidth,0,0) in the rail's frame.
  VoSpline* MakeProfile(float inWidth) {
    VoSpline* s = fw::GameObject::Create("Profile")->AddComponent<VoSpline>();
    // Turns the forward axis to +x, so the handles lie along the profile. With the identity
    // rotation they would point along z and bend it out of its plane.
    Quaternion along = Quaternion::LookRotation(Vector3::right(), Vector3::up());
    s->AddPoint(Vector3(0, 0, 0), along, inWidth / 6.0f);
    s->AddPoint(Vector3(inWidth, 0, 0), along, inWidth / 6.0f);
    return s;
  }
  VoMeshBirail* MakeBirail(VoSpline* inOutside, VoSpline* inInside, VoSpline* inProfile, int inRows, int inColumns) {
    VoMeshBirail* b = fw::GameObject::Create("Surface")->AddComponent<VoMeshBirail>();
    // With this type the row and column counts given here decide the grid. The line-point test
    // leaves the type at its default and gets its counts from the points.
    b->mType = VoMeshBirail::Type::kUserDefined;
    b->mOutsideSpline = inOutside;
    b->mInsideSpline = inInside;
    b->mProfileSpline = inProfile;
    b->mRows = inRows;
    b->mColums = inColumns;
    return b;
  }
  // Gives null when the object has no MeshFilter or the filter holds no mesh. The pointer is
  // borrowed from the filter, so fetch it again after a rebuild, which may put another mesh in its
  // place.
  static fw::Mesh* MeshOf(fw::Component* inComponent) {
    auto* f = inComponent->GetComponent<fw::MeshFilter>();
    return f ? f->mesh.get() : nullptr;
  }

  fw::World mWorld;
};

TEST_F(VoMeshBuildersTest, BirailSweepOfStraightRailsGivesTheGridLayout) {
  // Outside rail at x = 0, inside rail at x = 10, 100 long; 5 rows, 3 columns.
  VoMeshBirail* b = MakeBirail(MakeRail(0, 3, 50), MakeRail(10, 3, 50), MakeProfile(10), 5, 3);
  b->Build();
  fw::Mesh* m = MeshOf(b);
  ASSERT_NE(m, nullptr);
  // 5 rows of 3 give 15 vertices; the 4 by 2 quads between them give 16 triangles.
  ASSERT_EQ(m->vertexCount(), 15);
  ASSERT_EQ(m->triangleCount(), 16);
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 3; ++c) {
      // Vertex 7, for example, is row 2, column 1: position (5, 0, 50) and texture coordinate
      // (0.5, 0.5).
      const int i = r * 3 + c;
      EXPECT_NEAR(m->vertices[i].x, 5.0f * c, 1e-3f) << i;
      EXPECT_NEAR(m->vertices[i].y, 0.0f, 1e-3f) << i;
      EXPECT_NEAR(m->vertices[i].z, 25.0f * r, 1e-2f) << i;
      EXPECT_NEAR(m->uv[i].x, 0.5f * c, 1e-6f) << i;
      EXPECT_NEAR(m->uv[i].y, 0.25f * r, 1e-4f) << i;
      EXPECT_EQ(m->normals[i], Vector3(0, 1, 0)) << i;
      EXPECT_EQ(m->colors[i], fw::Color(0, 0, 0, 1));
    }
  }
  // The last row lies exactly on the rails' last control points, so the next piece joins cleanly.
  EXPECT_EQ(m->vertices[12], Vector3(0, 0, 100));
  // The end row is compared exactly, unlike the tolerances above, because a rounding difference
  // here would open a seam to the following piece.
  EXPECT_EQ(m->vertices[14], Vector3(10, 0, 100));
  // Triangle order of the first quad: (a, a+C+1, a+1), (a, a+C, a+C+1).
  std::vector<int> first(m->triangles.begin(), m->triangles.begin() + 6);
  // With a = 0 and C = 3 the pattern gives (0, 4, 1) and (0, 3, 4), both sharing the diagonal from
  // 0 to 4.
  EXPECT_EQ(first, (std::vector<int>{0, 4, 1, 0, 3, 4}));
}

TEST_F(VoMeshBuildersTest, BirailStretchesTheProfileToTheGap) {
  // The inside rail drifts from x = 10 to x = 20: the middle column stays halfway between the rails.
  VoSpline* outside = MakeRail(0, 2, 90);
  VoSpline* inside = fw::GameObject::Create("Rail")->AddComponent<VoSpline>();
  // The rail points along its own drift, not along z. It is about 90.6 long, so handles of 30 are
  // close to a third of it and keep it straight.
  Vector3 dir = Vector3(10, 0, 90).normalized();
  Quaternion rot = Quaternion::LookRotation(dir, Vector3::up());
  inside->AddPoint(Vector3(10, 0, 0), rot, 30.0f);
  inside->AddPoint(Vector3(20, 0, 90), rot, 30.0f);
  VoMeshBirail* b = MakeBirail(outside, inside, MakeProfile(10), 4, 3);
  b->Build();
  fw::Mesh* m = MeshOf(b);
  ASSERT_EQ(m->vertexCount(), 12);
  // The gap grows from 10 to 20 while the profile remains 10 wide, so the sweep has to widen it up
  // to twofold. In the last row the middle column belongs near x = 10.
  for (int r = 0; r < 4; ++r) {
    Vector3 left = m->vertices[r * 3], mid = m->vertices[r * 3 + 1], right = m->vertices[r * 3 + 2];
    EXPECT_NEAR(left.x, 0.0f, 1e-3f);
    EXPECT_NEAR(mid.x, (left.x + right.x) * 0.5f, 0.2f) << r;
  }
  EXPECT_EQ(m->vertices[11], Vector3(20, 0, 90));
}

TEST_F(VoMeshBuildersTest, BirailRefusesRailsOfDifferentCountsAndKeepsTheOldMesh) {
  VoSpline* profile = MakeProfile(10);
  VoMeshBirail* b = MakeBirail(MakeRail(0, 3, 50), MakeRail(10, 3, 50), profile, 4, 3);
  b->Build();
  ASSERT_EQ(MeshOf(b)->vertexCount(), 12);
  b->mInsideSpline = MakeRail(10, 4, 50);
  // Six rows would give 18 vertices, so a count still at 12 shows that nothing was rebuilt.
  // Without this change a rebuild of the same size could pass unnoticed.
  b->mRows = 6;
  b->Build();
  EXPECT_EQ(MeshOf(b)->vertexCount(), 12);
  // A missing rail is refused in the same way as a mismatched one, and the earlier mesh survives
  // again.
  b->mInsideSpline = nullptr;
  b->Build();
  EXPECT_EQ(MeshOf(b)->vertexCount(), 12);
}

TEST_F(VoMeshBuildersTest, BirailRebuildsWhenARailMoves) {
  VoSpline* inside = MakeRail(10, 3, 50);
  VoMeshBirail* b = MakeBirail(MakeRail(0, 3, 50), inside, MakeProfile(10), 2, 2);
  // RefreshIfChanged does the building in this test; Build is not called directly.
  b->mIsRebuild = true;
  b->RefreshIfChanged();
  fw::Mesh* m = MeshOf(b);
  ASSERT_EQ(m->vertexCount(), 9);  // rows and columns raised to 3
  b->RefreshIfChanged();           // nothing changed: no rebuild
  EXPECT_EQ(m->vertices[8], Vector3(10, 0, 100));
  // The points are brought up to date before the move, and the moved one again after it, so that
  // the last call has an earlier position to compare with.
  for (VoSplinePoint& p : inside->mPoints) p.UpdateMovement();
  inside->mPoints[2].mRoot->transform().SetPosition(Vector3(12, 0, 100));
  inside->mPoints[2].UpdateMovement();
  b->RefreshIfChanged();
  // The mesh is fetched anew because the rebuild may have replaced the one that m points to.
  EXPECT_EQ(MeshOf(b)->vertices[8], Vector3(12, 0, 100));
}

TEST_F(VoMeshBuildersTest, BirailFromLinePoints) {
  auto lineSpline = [&](std::vector<Vector3> points) {
    VoSpline* s = fw::GameObject::Create("Rail")->AddComponent<VoSpline>();
    VoLine* line = fw::GameObject::Create("Line")->AddComponent<VoLine>();
    line->SetPoints(std::move(points));
    s->SetLine(line);
    return s;
  };
  VoMeshBirail* b = fw::GameObject::Create("Surface")->AddComponent<VoMeshBirail>();
  b->mOutsideSpline = lineSpline({Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(0, 0, 30)});
  b->mInsideSpline = lineSpline({Vector3(4, 0, 0), Vector3(4, 0, 10), Vector3(4, 0, 30)});
  b->mProfileSpline = lineSpline({Vector3(0, 0, 0), Vector3(4, 0, 0)});
  // The rails need control points of their own for the sweep to run.
  for (VoSpline* s : {b->mOutsideSpline.get(), b->mInsideSpline.get()}) {
    // Both rails get two points, which keeps their counts equal. These points do not shape the
    // surface: the vertices checked below come from the lines.
    s->AddPoint(Vector3::zero(), Quaternion::identity(), 1.0f);
    s->AddPoint(Vector3::forward(), Quaternion::identity(), 1.0f);
  }
  b->Build();
  fw::Mesh* m = MeshOf(b);
  ASSERT_NE(m, nullptr);
  // Three points on each rail and two on the profile make 3 rows of 2 columns.
  ASSERT_EQ(m->vertexCount(), 6);
  EXPECT_EQ(m->vertices[3], Vector3(4, 0, 10));
  // v follows the outside rail's length: rows at 0, 10 and 30 of 30.
  EXPECT_NEAR(m->uv[2].y, 1.0f / 3.0f, 1e-6f);
  EXPECT_NEAR(m->uv[5].y, 1.0f, 1e-6f);
}

TEST_F(VoMeshBuildersTest, BirailNormalsMatchTheSumOfFaceNormals) {
  // A banked, curving surface: the normals must equal the straightforward per-vertex scan.
  VoSpline* outside = fw::GameObject::Create("Rail")->AddComponent<VoSpline>();
  VoSpline* inside = fw::GameObject::Create("Rail")->AddComponent<VoSpline>();
  // Four stations follow a bend of radius 100. Each turns another 0.5 radians (about 28.6
  // degrees), climbs 3 and banks 10 degrees more, so the last has turned about 86 degrees and
  // banks 30.
  for (int i = 0; i < 4; ++i) {
    float a = 0.5f * static_cast<float>(i);
    Quaternion rot = Quaternion::Euler(0, a * fw::Mathf::Rad2Deg, 10.0f * static_cast<float>(i));
    Vector3 centre(100.0f * (1.0f - std::cos(a)), 3.0f * static_cast<float>(i), 100.0f * std::sin(a));
    Vector3 across = rot * Vector3::right();
    // The rails lie 8 to either side of the centre, a gap of 16 that matches the profile's width.
    outside->AddPoint(centre - across * 8.0f, rot, 15.0f);
    inside->AddPoint(centre + across * 8.0f, rot, 15.0f);
  }
  VoSpline* profile = fw::GameObject::Create("Profile")->AddComponent<VoSpline>();
  Quaternion along = Quaternion::LookRotation(Vector3::right(), Vector3::up());
  profile->AddPoint(Vector3(0, 0, 0), along, 2.0f);
  // The dip in the middle curves the surface across its width too, so neighbouring columns get
  // different normals.
  profile->AddPoint(Vector3(8, -1, 0), along, 2.0f);
  profile->AddPoint(Vector3(16, 0, 0), along, 2.0f);
  VoMeshBirail* b = MakeBirail(outside, inside, profile, 30, 7);
  b->Build();
  fw::Mesh* m = MeshOf(b);
  ASSERT_EQ(m->vertexCount(), 210);
  // Visits all 348 triangles for each vertex and adds the normals of those that touch it. This is
  // slow but plain, and independent of how the builder gathers its sums.
  for (int v = 0; v < m->vertexCount(); ++v) {
    Vector3 sum;
    for (int t = 0; t < m->triangleCount(); ++t) {
      const int* c = &m->triangles[t * 3];
      if (c[0] != v && c[1] != v && c[2] != v) continue;
      const Vector3 &p0 = m->vertices[c[0]], &p1 = m->vertices[c[1]], &p2 = m->vertices[c[2]];
      // Each face normal is brought to length 1 before it is added, so a large triangle counts no
      // more than a small one. Weighting by area would give other results on this uneven grid.
      sum += Vector3::Cross(p1 - p0, p2 - p0).normalized();
    }
    EXPECT_EQ(m->normals[v], sum.normalized()) << v;
    EXPECT_GT(m->normals[v].y, 0.5f) << v;  // the surface faces up
  }
  // Its grid is one the smooth surface accepts.
  VoMeshSmoothCollider* col = b->gameObject()->AddComponent<VoMeshSmoothCollider>();
  col->Init(*m);
  std::string fault;
  EXPECT_TRUE(col->CheckGrid(&fault)) << fault;
  // 30 rows enclose 29 strips of quads.
  EXPECT_EQ(col->mQuadStrips.size(), 29u);
}

TEST_F(VoMeshBuildersTest, RailSweepOfThreeByFour) {
  VoSpline* path = MakeRail(0, 2, 30);
  VoSpline* profile = fw::GameObject::Create("Profile")->AddComponent<VoSpline>();
  Quaternion along = Quaternion::LookRotation(Vector3::right(), Vector3::up());
  // The profile is centred on x = 0, so the path runs along the middle of the swept strip and not
  // along its edge.
  profile->AddPoint(Vector3(-3, 0, 0), along, 1.0f);
  profile->AddPoint(Vector3(3, 0, 0), along, 1.0f);
  VoMeshRail* rail = fw::GameObject::Create("Tube")->AddComponent<VoMeshRail>();
  rail->mType = VoMeshRail::Type::kUserDefined;
  rail->mPathSpline = path;
  rail->mProfileSpline = profile;
  rail->mRows = 3;
  rail->mColums = 4;
  rail->Build();
  fw::Mesh* m = MeshOf(rail);
  ASSERT_NE(m, nullptr);
  // 3 rows of 4 give 12 vertices, and the 2 by 3 quads give 12 triangles.
  EXPECT_EQ(m->vertexCount(), 12);
  EXPECT_EQ(m->triangleCount(), 12);
  const float us[4] = {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
  for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(m->uv[c].x, us[c]);
  // Profile points are offsets from the path: row 1 is at z 15, from x -3 to 3.
  EXPECT_EQ(m->vertices[4], Vector3(-3, 0, 15));
  // Vertices 4 and 7 are the two ends of row 1. With three rows on a path 30 long, that row lies
  // half way, at z 15.
  EXPECT_EQ(m->vertices[7], Vector3(3, 0, 15));
  EXPECT_FLOAT_EQ(m->uv[11].y, 1.0f);
}

TEST_F(VoMeshBuildersTest, PlaneGrid) {
  VoMeshPlane* p = VoMeshPlane::Create("Plane", 3, 2, 2.0f, VoMeshPlane::TriangleDir::kLeftRight, true);
  fw::Mesh* m = p->mesh();
  ASSERT_EQ(m->vertexCount(), 6);
  EXPECT_EQ(m->triangleCount(), 4);
  // Three columns and two rows, spaced 2 apart. Row 0 is the far one: z falls from 2 to 0 as the
  // row number rises, while x grows with the column.
  EXPECT_EQ(m->vertices[0], Vector3(0, 0, 2));
  EXPECT_EQ(m->vertices[2], Vector3(4, 0, 2));
  EXPECT_EQ(m->vertices[3], Vector3(0, 0, 0));
  EXPECT_FLOAT_EQ(p->GetColumnX(2), 4.0f);
  EXPECT_EQ(m->normals[0], Vector3(0, 1, 0));  // clockwise from above faces up
  // Row 1, column 2 of a grid three columns wide: 1 * 3 + 2 = 5.
  EXPECT_EQ(VoMeshPlane::GetVertIndex(1, 2, 3), 5);

  VoMeshPlane* thin = VoMeshPlane::Create("Thin", 1, 1, 1.0f, VoMeshPlane::TriangleDir::kLeftRight, true);
  // A single row or column encloses no quad, so both counts are raised to 2.
  EXPECT_EQ(thin->mColums, 2);
  EXPECT_EQ(thin->mRows, 2);

  VoMeshPlane* wide = VoMeshPlane::Create("Wide", 5, 3, 1.0f, VoMeshPlane::TriangleDir::kLeftRight, true);
  wide->SetUVScaleOneToOne();
  // In this 5 by 3 grid u is column / 4 and v is 1 - row / 2. Vertex 1 has u 0.25, vertex 5 begins
  // row 1 with v 0.5, and vertex 14 is the last corner at (1, 0).
  EXPECT_FLOAT_EQ(wide->uvs()[1].x, 0.25f);
  EXPECT_FLOAT_EQ(wide->uvs()[0].y, 1.0f);
  EXPECT_FLOAT_EQ(wide->uvs()[5].y, 0.5f);
  EXPECT_FLOAT_EQ(wide->uvs()[14].y, 0.0f);
  // Reads the mesh itself, since the new coordinates have to reach it and not just the list that
  // uvs() returns.
  EXPECT_FLOAT_EQ(wide->mesh()->uv[14].x, 1.0f);
}

TEST_F(VoMeshBuildersTest, PlaneTriangleTable) {
  struct Case {
    bool clockwise;
    VoMeshPlane::TriangleDir dir;
    std::vector<int> tris;
  };
  // One quad: e = 0, f = 1, g = 2, h = 3.
  const Case cases[] = {{true, VoMeshPlane::TriangleDir::kLeftRight, {0, 1, 2, 2, 1, 3}},
                        {true, VoMeshPlane::TriangleDir::kRightLeft, {0, 1, 3, 3, 2, 0}},
                        {false, VoMeshPlane::TriangleDir::kLeftRight, {2, 1, 0, 3, 1, 2}},
                        {false, VoMeshPlane::TriangleDir::kRightLeft, {0, 3, 1, 0, 2, 3}}};
  // The direction picks the diagonal that both triangles share: 1 to 2 for kLeftRight, 0 to 3 for
  // kRightLeft. The clockwise flag picks the winding, and reversing it turns the normal from up to
  // down. The comparison is index by index, so a different starting corner fails even when the
  // triangle is the same.
  for (const Case& c : cases) {
    VoMeshPlane* p = VoMeshPlane::Create("Plane", 2, 2, 1.0f, c.dir, c.clockwise);
    EXPECT_EQ(p->mesh()->triangles, c.tris);
    EXPECT_FLOAT_EQ(p->mesh()->normals[0].y, c.clockwise ? 1.0f : -1.0f);
  }
}

TEST_F(VoMeshBuildersTest, PatternNamesItsCells) {
  VoPattern* p = fw::GameObject::Create("Pattern")->AddComponent<VoPattern>();
  p->mColumns = 2;
  p->mRows = {{{0, 1}}, {{2, 7}}};
  EXPECT_EQ(p->GetTypeName(0, 0), " ");
  // The row comes first: (1, 0) reads the 2 that begins the second row. Taken the other way round
  // it would read the 1 in the first row.
  EXPECT_EQ(p->GetTypeName(1, 0), p->GetTypeNames()[2]);
  EXPECT_EQ(p->GetTypeName(1, 1), "");  // no such type
  EXPECT_EQ(p->GetTypeName(5, 0), "");  // no such row
  // A cell's type number indexes names and colours alike, so the two tables have to stay the same
  // length when a type is added.
  EXPECT_EQ(p->GetTypeColors().size(), p->GetTypeNames().size());
}

}  // namespace
}  // namespace frostwake
