#include "game/track/VoMeshSweep.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"

namespace frostwake {

using namespace fw;

void VoMeshSweep::AssembleGrid(std::vector<Vector3> inVerts, int inRows, int inColumns,
                               const std::vector<Vector3>& inPathPoints, Mesh& inOutMesh) {
  const int rows = inRows > 0 ? inRows : 0;
  const int cols = inColumns > 0 ? inColumns : 0;
  std::vector<int> triangles;
  if (rows > 1 && cols > 1) triangles.reserve(static_cast<size_t>((rows - 1) * (cols - 1) * 6));
  for (int r = 0; r + 1 < rows; ++r) {
    for (int c = 0; c + 1 < cols; ++c) {
      int a = r * cols + c;
      triangles.insert(triangles.end(), {a, a + cols + 1, a + 1, a, a + cols, a + cols + 1});
    }
  }

  // Each vertex's normal is the sum of the unit normals of the triangles that use it. Adding every
  // triangle's normal to its three corners visits the triangles in the same order as a per-vertex
  // scan would, so the sums are the same, in time proportional to the triangles alone.
  std::vector<Vector3> normals(inVerts.size(), Vector3::zero());
  for (size_t t = 0; t < triangles.size(); t += 3) {
    int i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
    Vector3 n = Vector3::Cross(inVerts[i1] - inVerts[i0], inVerts[i2] - inVerts[i0]).normalized();
    normals[i0] += n;
    normals[i1] += n;
    normals[i2] += n;
  }
  for (Vector3& n : normals) n = n.normalized();

  // v follows the path's own length, so a row's v is the same across the surface.
  std::vector<float> along(rows, 0.0f);
  for (int r = 1; r < rows && r < static_cast<int>(inPathPoints.size()); ++r)
    along[r] = along[r - 1] + Vector3::Distance(inPathPoints[r - 1], inPathPoints[r]);
  const float length = rows > 0 ? along[rows - 1] : 0.0f;
  std::vector<Vector2> uvs(inVerts.size());
  for (int r = 0; r < rows; ++r) {
    float v = length > 0.0f ? along[r] / length : 0.0f;
    for (int c = 0; c < cols; ++c) {
      float u = cols > 1 ? static_cast<float>(c) / static_cast<float>(cols - 1) : 0.0f;
      uvs[r * cols + c] = Vector2(u, v);
    }
  }

  inOutMesh.Clear();
  inOutMesh.colors.assign(inVerts.size(), Color(0, 0, 0, 1));
  inOutMesh.vertices = std::move(inVerts);
  inOutMesh.triangles = std::move(triangles);
  inOutMesh.normals = std::move(normals);
  inOutMesh.uv = std::move(uvs);
  inOutMesh.MarkChanged();
}

Mesh& VoMeshSweep::EnsureMesh(GameObject& inObject) {
  MeshFilter* filter = inObject.GetComponent<MeshFilter>();
  if (!filter) filter = inObject.AddComponent<MeshFilter>();
  if (!filter->mesh) filter->mesh = std::make_shared<Mesh>();
  return *filter->mesh;
}

}  // namespace frostwake
