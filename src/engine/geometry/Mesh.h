#pragma once
// A triangle mesh as arrays, the way builders fill it and colliders and the renderer read it. Plain
// geometry: the renderer keeps its GPU copy, keyed by id() and version(), on its own side.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace fw {

class Mesh {
 public:
  Mesh() : mId(NextId()) {}
  // A copy is a different mesh to the GPU caches, so it gets its own identity.
  Mesh(const Mesh& o) { *this = o; }
  Mesh& operator=(const Mesh& o) {
    if (this == &o) return *this;
    name = o.name;
    vertices = o.vertices;
    normals = o.normals;
    uv = o.uv;
    colors = o.colors;
    tangents = o.tangents;
    triangles = o.triangles;
    mId = NextId();
    mVersion = o.mVersion;
    return *this;
  }

  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<Vector4> tangents;
  std::vector<int> triangles;  // three indices a triangle

  int vertexCount() const { return static_cast<int>(vertices.size()); }
  int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
  void Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    tangents.clear();
    triangles.clear();
    ++mVersion;
  }
  Bounds bounds() const;
  // Area-weighted vertex normals from the triangles.
  void RecalculateNormals();
  // Bumped by whoever changes the arrays, so colliders and GPU buffers know to rebuild.
  void MarkChanged() { ++mVersion; }
  uint64_t version() const { return mVersion; }
  // Identity for caches keyed by mesh (never reused within a run).
  uint64_t id() const { return mId; }

 private:
  static uint64_t NextId();
  uint64_t mId = 0;
  uint64_t mVersion = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace fw
