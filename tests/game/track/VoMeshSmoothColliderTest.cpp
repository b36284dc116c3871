#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "game/track/VoMeshSmoothCollider.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

using fw::Quaternion;
using fw::Vector2;
using fw::Vector3;
using Quad = VoMeshSmoothCollider::Quad;

// A grid of inColumns x inRows vertices, spacing 2 across and 5 along, heights from inHeight(x, z);
// u across, v along, triangles as the track builders lay them.
fw::Mesh MakeGrid(int inColumns, int inRows, const std::function<float(float, float)>& inHeight) {
  fw::Mesh m;
  for (int r = 0; r < inRows; ++r) {
    for (int c = 0; c < inColumns; ++c) {
      float x = 2.0f * c, z = 5.0f * r;
      m.vertices.push_back(Vector3(x, inHeight(x, z), z));
      m.uv.push_back(Vector2(static_cast<float>(c) / (inColumns - 1), static_cast<float>(r) / (inRows - 1)));
    }
  }
  for (int r = 0; r + 1 < inRows; ++r) {
    for (int c = 0; c + 1 < inColumns; ++c) {
      int a = r * inColumns + c;
      m.triangles.insert(m.triangles.end(), {a, a + inColumns + 1, a + 1, a, a + inColumns, a + inColumns + 1});
    }
  }
  return m;
}

float Flat(float, float) { return 0.0f; }
float Hills(float x, float z) { return 3.0f * std::sin(z * 0.07f) + 0.4f * std::cos(x * 0.5f); }

// The pairing as first described: every other triangle tested for each one, in order.
std::vector<Quad> ReferenceQuads(const fw::Mesh& m) {
  const float tol = VoMeshSmoothCollider::kTolerance;
  auto eq = [&](float a, float b) { return std::fabs(a - b) < tol; };
  const int n = m.triangleCount();
  std::vector<bool> used(n, false);
  std::vector<Quad> out;
  for (int a = 0; a < n; ++a) {
    if (used[a]) continue;
    const int* ca = &m.triangles[a * 3];
    int partner = -1;
    for (int b = 0; b < n && partner < 0; ++b) {
      if (b == a) continue;
      const int* cb = &m.triangles[b * 3];
      bool ok = true;
      for (int k = 0; k < 3 && ok; ++k) {
        Vector2 p = m.uv[cb[k]];
        bool uOk = false, vOk = false;
        for (int l = 0; l < 3; ++l) {
          uOk = uOk || eq(p.x, m.uv[ca[l]].x);
          vOk = vOk || eq(p.y, m.uv[ca[l]].y);
        }
        ok = uOk && vOk;
      }
      if (ok) partner = b;
    }
    if (partner < 0) continue;
    used[a] = used[partner] = true;
    float uMin = 1e9f, uMax = -1e9f, vMin = 1e9f, vMax = -1e9f;
    for (int k = 0; k < 3; ++k) {
      uMin = std::min(uMin, m.uv[ca[k]].x);
      uMax = std::max(uMax, m.uv[ca[k]].x);
      vMin = std::min(vMin, m.uv[ca[k]].y);
      vMax = std::max(vMax, m.uv[ca[k]].y);
    }
    Quad q;
    q.mTriangleIndex0 = a;
    q.mTriangleIndex1 = partner;
    const int* cb = &m.triangles[partner * 3];
    for (int corner : {ca[0], ca[1], ca[2], cb[0], cb[1], cb[2]}) {
      Vector2 p = m.uv[corner];
      if (eq(p.x, uMin) && eq(p.y, vMax)) q.mFrontLeftVertIndex = corner;
      if (eq(p.x, uMax) && eq(p.y, vMax)) q.mFrontRightVertIndex = corner;
      if (eq(p.x, uMin) && eq(p.y, vMin)) q.mBackLeftVertIndex = corner;
      if (eq(p.x, uMax) && eq(p.y, vMin)) q.mBackRightVertIndex = corner;
    }
    out.push_back(q);
  }
  return out;
}

class VoMeshSmoothColliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::World::SetCurrent(&mWorld);
    testsupport::ResetEngineState();
  }
  void TearDown() override { fw::World::SetCurrent(nullptr); }

  VoMeshSmoothCollider* Make(const fw::Mesh& inMesh) {
    VoMeshSmoothCollider* c = fw::GameObject::Create("Col")->AddComponent<VoMeshSmoothCollider>();
    c->Init(inMesh);
    return c;
  }
  static Vector3 Bilinear(const fw::Mesh& m, int inColumns, int inRows, Vector2 uv) {
    float fc = uv.x * (inColumns - 1), fr = uv.y * (inRows - 1);
    int c = std::min(static_cast<int>(fc), inColumns - 2), r = std::min(static_cast<int>(fr), inRows - 2);
    float tu = fc - c, tv = fr - r;
    auto at = [&](int rr, int cc) { return m.vertices[rr * inColumns + cc]; };
    Vector3 back = Vector3::Lerp(at(r, c), at(r, c + 1), tu), front = Vector3::Lerp(at(r + 1, c), at(r + 1, c + 1), tu);
    return Vector3::Lerp(back, front, tv);
  }

  fw::World mWorld;
};

TEST_F(VoMeshSmoothColliderTest, GridInvariantsOfARegularSurface) {
  fw::Mesh m = MakeGrid(6, 9, Hills);
  VoMeshSmoothCollider* c = Make(m);
  ASSERT_EQ(c->mQuads.size(), 40u);
  ASSERT_EQ(c->mQuadStrips.size(), 8u);
  std::string fault;
  EXPECT_TRUE(c->CheckGrid(&fault)) << fault;
  for (size_t j = 0; j < c->mQuadStrips.size(); ++j) {
    const std::vector<int>& ids = c->mQuadStrips[j].mQuadIndexes;
    ASSERT_EQ(ids.size(), 5u);
    for (size_t i = 0; i < ids.size(); ++i) {
      const Quad& q = c->mQuads[ids[i]];
      // Strip j, column i: corners are the grid vertices around it.
      EXPECT_EQ(q.mBackLeftVertIndex, static_cast<int>(j * 6 + i));
      EXPECT_EQ(q.mBackRightVertIndex, static_cast<int>(j * 6 + i + 1));
      EXPECT_EQ(q.mFrontLeftVertIndex, static_cast<int>((j + 1) * 6 + i));
      EXPECT_EQ(q.mFrontRightVertIndex, static_cast<int>((j + 1) * 6 + i + 1));
    }
  }
  EXPECT_FALSE(fw::LogCapture::Contains("VoMeshSmoothCollider"));
}

TEST_F(VoMeshSmoothColliderTest, PairingMatchesTheExhaustiveSearchInAnyTriangleOrder) {
  fw::Mesh m = MakeGrid(7, 12, Hills);
  // Shuffle whole triangles, so partners are no longer neighbours in the list.
  std::vector<int> order(m.triangleCount());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::mt19937 rng(7);
  std::shuffle(order.begin(), order.end(), rng);
  std::vector<int> tris;
  for (int t : order) tris.insert(tris.end(), m.triangles.begin() + t * 3, m.triangles.begin() + t * 3 + 3);
  m.triangles = tris;

  VoMeshSmoothCollider* c = Make(m);
  std::vector<Quad> expect = ReferenceQuads(m);
  ASSERT_EQ(c->mQuads.size(), expect.size());
  for (size_t i = 0; i < expect.size(); ++i) {
    EXPECT_EQ(c->mQuads[i].mTriangleIndex0, expect[i].mTriangleIndex0) << i;
    EXPECT_EQ(c->mQuads[i].mTriangleIndex1, expect[i].mTriangleIndex1) << i;
    EXPECT_EQ(c->mQuads[i].mFrontLeftVertIndex, expect[i].mFrontLeftVertIndex) << i;
    EXPECT_EQ(c->mQuads[i].mFrontRightVertIndex, expect[i].mFrontRightVertIndex) << i;
    EXPECT_EQ(c->mQuads[i].mBackLeftVertIndex, expect[i].mBackLeftVertIndex) << i;
    EXPECT_EQ(c->mQuads[i].mBackRightVertIndex, expect[i].mBackRightVertIndex) << i;
  }
  std::string fault;
  EXPECT_TRUE(c->CheckGrid(&fault)) << fault;
  // Strips are ordered left to right whatever the quad order.
  for (const auto& strip : c->mQuadStrips)
    for (size_t i = 1; i < strip.mQuadIndexes.size(); ++i)
      EXPECT_LT(m.uv[c->mQuads[strip.mQuadIndexes[i - 1]].mFrontLeftVertIndex].x,
                m.uv[c->mQuads[strip.mQuadIndexes[i]].mFrontLeftVertIndex].x);
}

TEST_F(VoMeshSmoothColliderTest, FlatGridIsBilinearAndFacesUp) {
  fw::Mesh m = MakeGrid(5, 6, Flat);
  VoMeshSmoothCollider* c = Make(m);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> d(0.0f, 0.998f);
  VoMeshSmoothCollider::SurfaceInfoRequest req;
  for (int k = 0; k < 50; ++k) {
    Vector2 uv(d(rng), d(rng));
    Vector3 p = c->GetCatmullSurfacePos(uv);
    Vector3 expect = Bilinear(m, 5, 6, uv);
    EXPECT_NEAR(p.x, expect.x, 1e-3f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    EXPECT_NEAR(p.z, expect.z, 1e-3f);
    req.mInUV = uv;
    c->GetSurfaceInfo(req);
    EXPECT_TRUE(req.mIsInfoFound);
    EXPECT_NEAR(req.mOutUp.y, 1.0f, 1e-3f);
    EXPECT_NEAR(req.mOutForward.z, 1.0f, 1e-3f);
    EXPECT_NEAR(req.mOutRight.x, 1.0f, 1e-3f);
  }
}

TEST_F(VoMeshSmoothColliderTest, SingleQuadIsExactlyBilinear) {
  fw::Mesh m;
  m.vertices = {Vector3(0, 0, 0), Vector3(4, 1, 0), Vector3(0, 0, 6), Vector3(4, 3, 6)};
  m.uv = {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)};
  m.triangles = {0, 3, 1, 0, 2, 3};
  VoMeshSmoothCollider* c = Make(m);
  ASSERT_EQ(c->mQuads.size(), 1u);
  ASSERT_EQ(c->mQuadStrips.size(), 1u);
  for (Vector2 uv : {Vector2(0.25f, 0.5f), Vector2(0.9f, 0.1f), Vector2(0.5f, 0.5f)}) {
    Vector3 p = c->GetCatmullSurfacePos(uv);
    Vector3 expect = Bilinear(m, 2, 2, uv);
    EXPECT_NEAR((p - expect).magnitude(), 0.0f, 1e-4f) << uv.x << "," << uv.y;
  }
}

TEST_F(VoMeshSmoothColliderTest, CurvedSurfacePassesThroughItsVertices) {
  fw::Mesh m = MakeGrid(6, 9, Hills);
  VoMeshSmoothCollider* c = Make(m);
  for (int i = 0; i < m.vertexCount(); ++i) {
    Vector2 uv = m.uv[i];
    // The ends are clamped a hair inside the surface.
    if (uv.x == 1.0f || uv.y == 1.0f || uv.x == 0.0f || uv.y == 0.0f) continue;
    EXPECT_NEAR((c->GetCatmullSurfacePos(uv) - m.vertices[i]).magnitude(), 0.0f, 1e-4f) << i;
  }
  // Between vertices it is smooth, not faceted: it leaves the flat facet on a bumpy row.
  Vector2 mid(0.5f, 0.5f / 8.0f + 3.0f / 8.0f);
  EXPECT_GT(std::fabs(c->GetCatmullSurfacePos(mid).y - Bilinear(m, 6, 9, mid).y), 1e-3f);
}

TEST_F(VoMeshSmoothColliderTest, QueriesAtAndBeyondTheEdges) {
  fw::Mesh m = MakeGrid(5, 6, Hills);
  VoMeshSmoothCollider* c = Make(m);
  VoMeshSmoothCollider::SurfaceInfoRequest req;
  req.mInUV = Vector2(0.5f, 1.0f);
  c->GetSurfaceInfo(req);
  EXPECT_FLOAT_EQ(req.mInUV.y, 0.999f);
  EXPECT_EQ(req.mOutPos, c->GetCatmullSurfacePos(Vector2(0.5f, 0.999f)));
  EXPECT_GT(req.mOutForward.z, 0.9f);
  EXPECT_TRUE(req.mIsInfoFound);

  // Off the left edge: the frame must still be a frame, not a zero vector.
  req.mInUV = Vector2(-0.3f, 0.5f);
  c->GetSurfaceInfo(req);
  EXPECT_FLOAT_EQ(req.mInUV.x, 0.0f);
  EXPECT_NEAR(req.mOutRight.magnitude(), 1.0f, 1e-4f);
  EXPECT_NEAR(req.mOutUp.magnitude(), 1.0f, 1e-4f);
  EXPECT_GT(req.mOutUp.y, 0.5f);
}

TEST_F(VoMeshSmoothColliderTest, WorldPlacementAndCentreLine) {
  fw::Mesh m = MakeGrid(3, 21, Flat);  // 4 wide, 100 long
  VoMeshSmoothCollider* c = fw::GameObject::Create("Col")->AddComponent<VoMeshSmoothCollider>();
  c->transform().SetPositionAndRotation(Vector3(10, 5, 0), Quaternion::Euler(0, 90, 0));
  c->Init(m);
  EXPECT_NEAR(c->centerLineDis(), 100.0f, 1e-2f);
  // Local (2, 0, 50) turned a quarter about y: forward runs along world +x.
  Vector3 p = c->GetCatmullSurfacePos(Vector2(0.5f, 0.5f));
  EXPECT_NEAR((p - Vector3(60, 5, -2)).magnitude(), 0.0f, 1e-3f);
  VoMeshSmoothCollider::SurfaceInfoRequest req;
  req.mInUV = Vector2(0.5f, 0.5f);
  c->GetSurfaceInfo(req);
  EXPECT_NEAR(req.mOutForward.x, 1.0f, 1e-3f);
  EXPECT_NEAR(req.mOutUp.y, 1.0f, 1e-3f);
}

TEST_F(VoMeshSmoothColliderTest, FrameDoesNotJitterFarFromTheOrigin) {
  // The same 60-wide, 1600-long surface at the origin and thousands of units away: the frame comes
  // from points a ten-thousandth of the surface apart and must not pick up rounding noise.
  auto make = [&](Vector3 inOffset) {
    fw::Mesh m = MakeGrid(17, 400, Hills);
    for (Vector3& p : m.vertices) p = inOffset + Vector3(p.x * 1.875f, p.y, p.z * 0.8f);
    return Make(m);
  };
  VoMeshSmoothCollider* near = make(Vector3(0, 0, 0));
  VoMeshSmoothCollider* far = make(Vector3(3000, 500, 3000));
  float worst = 0.0f;
  for (int k = 0; k < 500; ++k) {
    VoMeshSmoothCollider::SurfaceInfoRequest a, b;
    a.mInUV = b.mInUV = Vector2(0.37f + 0.0001f * static_cast<float>(k % 50), static_cast<float>(k) / 500.0f);
    near->GetSurfaceInfo(a);
    far->GetSurfaceInfo(b);
    worst = std::max({worst, Vector3::Angle(a.mOutUp, b.mOutUp), Vector3::Angle(a.mOutRight, b.mOutRight)});
  }
  EXPECT_LT(worst, 0.05f);
}

TEST_F(VoMeshSmoothColliderTest, InitFromTheMeshHolderAndRefreshOnChange) {
  fw::GameObject* g = fw::GameObject::Create("Col");
  auto* filter = g->AddComponent<fw::MeshFilter>();
  filter->mesh = std::make_shared<fw::Mesh>(MakeGrid(4, 4, Flat));
  VoMeshSmoothCollider* c = g->AddComponent<VoMeshSmoothCollider>();
  int changes = 0;
  c->HandleMeshChanged.Add([&] { ++changes; });
  c->Init();
  EXPECT_EQ(c->mQuads.size(), 9u);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(c->RefreshFromMesh(*filter->mesh));   // first look
  EXPECT_FALSE(c->RefreshFromMesh(*filter->mesh));  // nothing moved
  filter->mesh->vertices[5].y = 2.0f;
  EXPECT_TRUE(c->RefreshFromMesh(*filter->mesh));
  EXPECT_EQ(changes, 3);
  EXPECT_NEAR(c->GetCatmullSurfacePos(filter->mesh->uv[5]).y, 2.0f, 1e-4f);
}

TEST_F(VoMeshSmoothColliderTest, BrokenGridsAreReported) {
  {
    // A hole: one quad of a middle row missing leaves that strip short.
    fw::Mesh m = MakeGrid(4, 5, Flat);
    m.triangles.erase(m.triangles.begin() + 6 * 4, m.triangles.begin() + 6 * 5);
    VoMeshSmoothCollider* c = Make(m);
    std::string fault;
    EXPECT_FALSE(c->CheckGrid(&fault));
    EXPECT_NE(fault.find("strip 1 holds 2 quads"), std::string::npos) << fault;
    EXPECT_TRUE(fw::LogCapture::Contains("VoMeshSmoothCollider: Init: strip 1 holds 2 quads"));
    // Queries still answer without reading out of bounds.
    VoMeshSmoothCollider::SurfaceInfoRequest req;
    req.mInUV = Vector2(0.9f, 0.3f);
    c->GetSurfaceInfo(req);
    EXPECT_TRUE(req.mIsInfoFound);
  }
  {
    fw::Mesh m = MakeGrid(3, 3, Flat);
    m.uv[4].x = 1.5f;
    std::string fault;
    EXPECT_FALSE(Make(m)->CheckGrid(&fault));
    EXPECT_FALSE(fault.empty());
  }
  {
    fw::Mesh empty;
    VoMeshSmoothCollider* c = Make(empty);
    EXPECT_FALSE(c->CheckGrid());
    EXPECT_EQ(c->GetCatmullSurfacePos(Vector2(0.5f, 0.5f)), c->transform().position());
  }
}

TEST_F(VoMeshSmoothColliderTest, StripEdgePointsOfATriangle) {
  fw::Mesh m = MakeGrid(3, 3, Flat);  // x 0..4, z 0..10
  VoMeshSmoothCollider* c = Make(m);
  VoMeshSmoothCollider::QuadStripInfoRequest req;
  req.mInTriangle = 5;  // in the second row of quads
  req.mInFrontU = 0.75f;
  c->GetQuadStripInfo(req);
  EXPECT_EQ(req.mOutFrountUPos, Vector3(3, 0, 10));
  EXPECT_EQ(req.mOutBackUPos, Vector3(3, 0, 5));
  req.mInFrontU = 7.0f;  // clamped to the right edge
  c->GetQuadStripInfo(req);
  EXPECT_FLOAT_EQ(req.mInFrontU, 1.0f);
  EXPECT_EQ(req.mOutFrountUPos, Vector3(4, 0, 10));
}

TEST_F(VoMeshSmoothColliderTest, PointsLookedUpTogetherMatchOneByOne) {
  // 6 x 9 vertices: columns start at u = k / 5, rows at v = k / 8. Each list is answered in one call
  // (sharing the previous point's quad or row) and must give the single-point answers bit for bit.
  fw::Mesh m = MakeGrid(6, 9, Hills);
  VoMeshSmoothCollider* c = fw::GameObject::Create("Col")->AddComponent<VoMeshSmoothCollider>();
  c->transform().SetPositionAndRotation(Vector3(-3, 7, 1200), Quaternion::Euler(10, 35, 0));
  c->Init(m);
  const float row = 2.0f / 8, column = 2.0f / 5;
  const std::vector<std::vector<Vector2>> lists = {
      {{0.5f, 0.3f}},                                                          // one point
      {{0.5f, 0.3f}, {0.1f, 0.3f}, {0.9f, 0.3f}},                              // centre, left, right in one row
      {{0.5f, 0.3f}, {0.52f, 0.31f}, {0.48f, 0.29f}},                          // the same quad
      {{0.5f, row}, {0.1f, row}, {0.9f, std::nextafter(row, 0.0f)}},           // on a row's start, then just before it
      {{0.5f, std::nextafter(row, 0.0f)}, {0.1f, row}},                        // just before a row's start, then on it
      {{column, 0.6f}, {std::nextafter(column, 0.0f), 0.6f}, {column, 0.6f}},  // either side of a column edge
      {{0.5f, 0.9f}, {0.5f, 0.1f}, {0.5f, 0.9f}},                              // a jump back and forth along the piece
      {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}},                // the corners
      {{-0.4f, 0.5f}, {1.3f, 0.5f}, {0.5f, -0.2f}, {0.5f, 1.5f}},              // beyond the edges, clamped
      {{0.99999f, 0.99999f}, {0.00001f, 0.00001f}},                            // the last quad, then the first
  };
  for (size_t k = 0; k < lists.size(); ++k) {
    const std::vector<Vector2>& uvs = lists[k];
    std::vector<Vector3> together(uvs.size());
    c->GetCatmullSurfacePositions(uvs, together);
    for (size_t i = 0; i < uvs.size(); ++i) {
      const Vector3 alone = c->GetCatmullSurfacePos(uvs[i]);  // Vector3's == allows a little; these must not
      EXPECT_TRUE(together[i].x == alone.x && together[i].y == alone.y && together[i].z == alone.z)
          << "list " << k << " point " << i;
    }
  }
}

}  // namespace
}  // namespace frostwake
