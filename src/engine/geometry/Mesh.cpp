/*
 * Computes a mesh's derived data, its bounds and normals, and hands out mesh ids.
 */
#include "engine/geometry/Mesh.h"

#include <atomic>

namespace fw {

uint64_t Mesh::NextId() {
  // Atomic, so meshes made on different threads still get different ids.
  static std::atomic<uint64_t> next{1};
  return next++;
}

Bounds Mesh::bounds() const {
  Bounds b;
  if (vertices.empty()) return b;
  Vector3 lo = vertices[0], hi = vertices[0];
  for (const Vector3& v : vertices) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  b.SetMinMax(lo, hi);
  return b;
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3::zero());
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    // A triangle with an index out of range adds nothing; the others still count.
    if (a < 0 || b < 0 || c < 0 || a >= vertexCount() || b >= vertexCount() || c >= vertexCount()) continue;
    // Clockwise winding faces the viewer (left-handed), so this cross points out of the front face.
    Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    // The cross product's length is twice the triangle's area, so areas 3 and 1 weigh 6 to 2.
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) n = n.normalized();
  ++mVersion;
}

}  // namespace fw
