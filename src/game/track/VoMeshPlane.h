/*
 * Pairs the settings of a grid mesh with vertex and texture coordinate arrays that callers read by
 * const reference and replace whole through SetVerts and SetUVs. The mesh and its filter are
 * handed out as plain pointers, so a caller borrows them and must not delete them. GetVertIndex
 * gives the row-by-row numbering for addressing a vertex by row and column.
 */
#pragma once
// A flat rectangular grid of square quads with a choice of winding and diagonal; other code may deform
// its vertices or re-map its texture coordinates.
#include <string>
#include <vector>

#include "engine/geometry/Mesh.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace fw {
class MeshFilter;
}

namespace frostwake {

class VoMeshPlane : public fw::Component {
 public:
  enum class TriangleDir { kLeftRight = 0, kRightLeft = 1 };

  bool mIsClockwise = true;
  bool mIsBuildOnAwake = false;
  int mColums = 0;
  int mRows = 0;
  float mSize = 1.0f;
  TriangleDir mDir = TriangleDir::kLeftRight;
  bool mIsBuilt = false;
  std::vector<fw::Color> mColors;
  fw::MeshPtr mMesh;
  std::vector<fw::Vector2> mUVs;
  std::vector<fw::Vector3> mVerts;

  static VoMeshPlane* Create(const std::string& inName, int inColumns, int inRows, float inQuadSize,
                             TriangleDir inTriangleDir, bool inIsClockwise);

  void Awake() override;
  void Start() override;

  fw::Mesh* mesh() const { return mMesh.get(); }
  // Null until a mesh filter has been assigned to mMeshFilter.
  fw::MeshFilter* meshFilter() const { return mMeshFilter; }
  const std::vector<fw::Vector2>& uvs() const { return mUVs; }
  void SetUVs(std::vector<fw::Vector2> inUVs);
  const std::vector<fw::Vector3>& verts() const { return mVerts; }
  void SetVerts(std::vector<fw::Vector3> inVerts);

  void InitMesh();
  void SetUVScale(float inUScale, float inVScale);
  void SetUVScaleOneToOne();
  float GetColumnX(int inColumnIndex) const;
  // inColumnCount is the number of entries in a row, and inColumn must stay below it or the index
  // runs into the next row. Row 2, column 3 with 5 a row gives 3 + 2 * 5 = 13.
  static int GetVertIndex(int inRow, int inColumn, int inColumnCount) { return inColumn + inRow * inColumnCount; }

 private:
  fw::MeshFilter* mMeshFilter = nullptr;
};

}  // namespace frostwake
