#pragma once
// A triangle mesh as arrays, the way builders fill it and colliders and the renderer read it.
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

 private:
  uint64_t mVersion = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace fw
