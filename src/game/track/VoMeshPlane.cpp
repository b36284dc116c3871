/*
 * Generates a flat grid in the XZ plane and keeps its own vertex, texture coordinate and colour
 * arrays beside the mesh. Create sets the dimensions and builds at once; a component added
 * otherwise builds in Awake if asked to, or in Start at the latest, with mIsBuilt preventing a
 * second build. The setters replace the kept array first and then copy it to the mesh if there is
 * one. Running InitMesh again makes a new mesh and discards deformed vertices and custom
 * coordinates.
 */
#include "game/track/VoMeshPlane.h"

#include "engine/math/Vector4.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"

namespace frostwake {

using namespace fw;

VoMeshPlane* VoMeshPlane::Create(const std::string& inName, int inColumns, int inRows, float inQuadSize,
                                 TriangleDir inTriangleDir, bool inIsClockwise) {
  GameObject* object = GameObject::Create(inName);
  VoMeshPlane* plane = object->AddComponent<VoMeshPlane>();
  plane->mColums = inColumns;
  plane->mRows = inRows;
  plane->mSize = inQuadSize;
  plane->mDir = inTriangleDir;
  plane->mIsClockwise = inIsClockwise;
  // Runs after the fields are set, because InitMesh reads all of them.
  plane->InitMesh();
  return plane;
}

void VoMeshPlane::Awake() {
  if (mIsBuildOnAwake && !mIsBuilt) InitMesh();
}

void VoMeshPlane::Start() {
  if (!mIsBuilt) InitMesh();
}

void VoMeshPlane::InitMesh() {
  mIsBuilt = true;
  mMeshFilter = GetComponent<MeshFilter>();
  if (!mMeshFilter) mMeshFilter = gameObject()->AddComponent<MeshFilter>();
  mMesh = std::make_shared<Mesh>();
  mMeshFilter->mesh = mMesh;

  // Two columns and two rows make the smallest grid with a quad. The raised counts are stored back
  // because SetUVScale reads the fields again.
  if (mColums < 2) mColums = 2;
  if (mRows < 2) mRows = 2;
  const int c = mColums, r = mRows;
  mVerts.resize(static_cast<size_t>(c * r));
  // Row 0 lies at the largest z and the last row at z = 0. With 3 columns, 2 rows and size 1,
  // vertex 0 is (0, 0, 1) and vertex 3 is (0, 0, 0).
  for (int i = 0; i < r; ++i)
    for (int j = 0; j < c; ++j)
      mVerts[GetVertIndex(i, j, c)] =
          Vector3(static_cast<float>(j) * mSize, 0.0f, mSize * static_cast<float>(r - 1 - i));

  std::vector<int> tris(static_cast<size_t>((c - 1) * (r - 1) * 6), 0);
  size_t k = 0;
  for (int i = 0; i + 1 < r; ++i) {
    for (int j = 0; j + 1 < c; ++j, k += 6) {
      // The quad's corners: e and f on row i, g and h below them on row i + 1. With 3 columns, row
      // 0 and column 1 give 1, 2, 4, 5.
      const int e = j + i * c, f = e + 1, g = e + c, h = g + 1;
      int q[6] = {0, 0, 0, 0, 0, 0};
      // kLeftRight splits the quad along f-g and kRightLeft along e-h. Clockwise is as seen from
      // above, with x to the right and z up.
      if (mIsClockwise && mDir == TriangleDir::kLeftRight) {
        int s[6] = {e, f, g, g, f, h};
        std::copy(s, s + 6, q);
      } else if (mIsClockwise && mDir == TriangleDir::kRightLeft) {
        int s[6] = {e, f, h, h, g, e};
        std::copy(s, s + 6, q);
      } else if (!mIsClockwise && mDir == TriangleDir::kLeftRight) {
        int s[6] = {g, f, e, h, f, g};
        std::copy(s, s + 6, q);
      } else if (!mIsClockwise && mDir == TriangleDir::kRightLeft) {
        int s[6] = {e, h, f, e, g, h};
        std::copy(s, s + 6, q);
      }
      std::copy(q, q + 6, tris.begin() + static_cast<long>(k));
    }
  }
  mMesh->vertices = mVerts;
  mMesh->triangles = std::move(tris);
  // Needs mMesh and the final counts in place, since it sizes the coordinates from the counts and
  // copies them into the mesh.
  SetUVScale(1.0f, 1.0f);
  mColors.assign(mVerts.size(), Color(0, 0, 0, 1));
  mMesh->tangents.assign(mVerts.size(), Vector4(1, 0, 0, 1));
  mMesh->colors = mColors;
  mMesh->normals.assign(mVerts.size(), Vector3(0, 1, 0));
  mMesh->RecalculateNormals();
}

// Each quad spans inUScale by inVScale in texture space. Row 0 has v = 1 and v falls with each
// row, so 3 rows at scale 1 give 1, 0, -1.
void VoMeshPlane::SetUVScale(float inUScale, float inVScale) {
  const int c = mColums, r = mRows;
  std::vector<Vector2> uvs(static_cast<size_t>(c * r));
  for (int i = 0; i < r; ++i)
    for (int j = 0; j < c; ++j)
      uvs[GetVertIndex(i, j, c)] = Vector2(static_cast<float>(j) * inUScale, 1.0f - static_cast<float>(i) * inVScale);
  SetUVs(std::move(uvs));
}

// Fits the texture once over the grid: 5 columns give u = 0, 0.25, 0.5, 0.75, 1. Both counts must
// be above 1, which InitMesh ensures.
void VoMeshPlane::SetUVScaleOneToOne() {
  SetUVScale(1.0f / static_cast<float>(mColums - 1), 1.0f / static_cast<float>(mRows - 1));
}

void VoMeshPlane::SetUVs(std::vector<Vector2> inUVs) {
  mUVs = std::move(inUVs);
  if (mMesh) {
    mMesh->uv = mUVs;
    mMesh->MarkChanged();
  }
}

// The array should keep the grid's vertex count and row-major order, as the triangles index into
// it. Normals are not recomputed here.
void VoMeshPlane::SetVerts(std::vector<Vector3> inVerts) {
  mVerts = std::move(inVerts);
  if (mMesh) {
    mMesh->vertices = mVerts;
    mMesh->MarkChanged();
  }
}

// Row 0 comes first in the array, so a column index is also its vertex index. It reads the current
// vertices, including deformed ones, and gives 0 before the plane is built.
float VoMeshPlane::GetColumnX(int inColumnIndex) const {
  if (inColumnIndex < 0 || inColumnIndex >= static_cast<int>(mVerts.size())) return 0.0f;
  return mVerts[inColumnIndex].x;
}

}  // namespace frostwake
