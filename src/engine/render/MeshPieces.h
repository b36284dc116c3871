#pragma once
// A large mesh cut into runs of its triangles, each with its own box, so the renderer can skip the runs a
// view or a contact shadow does not reach. Builders write triangles in sweep or grid order, so a run of
// neighbours in the list is a compact patch of the surface.
#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace fw {

struct MeshPiece {
  int firstIndex = 0;  // into the index list, three a triangle
  int indexCount = 0;
  Bounds bounds;  // of its triangles' corners, in the mesh's frame
};

class MeshPieces {
 public:
  // Few enough triangles a piece that culling pays, enough that the draw calls stay few.
  static constexpr int kTrianglesPerPiece = 512;

  // Consecutive runs of at most inTrianglesPerPiece triangles, in order, covering every whole triangle of the
  // index list once; a mesh of no more than that is one piece. Indices must point into inVertices.
  static std::vector<MeshPiece> Split(const std::vector<Vector3>& inVertices, const std::vector<uint32_t>& inIndices,
                                      int inTrianglesPerPiece = kTrianglesPerPiece);
};

}  // namespace fw
