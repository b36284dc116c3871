/*
 * Walks the index list in fixed strides and boxes the corners each stride uses, leaving vertices
 * and indices untouched.
 */
#include "engine/render/MeshPieces.h"

#include <algorithm>

namespace fw {

std::vector<MeshPiece> MeshPieces::Split(const std::vector<Vector3>& inVertices, const std::vector<uint32_t>& inIndices,
                                         int inTrianglesPerPiece) {
  std::vector<MeshPiece> pieces;
  const int perPiece = std::max(inTrianglesPerPiece, 1) * 3;
  // Rounds down to whole triangles: 10 indices give 9, and the stray one is ignored.
  const int total = static_cast<int>(inIndices.size() / 3 * 3);
  for (int first = 0; first < total; first += perPiece) {
    MeshPiece piece;
    piece.firstIndex = first;
    // The last run takes what is left: 1200 triangles at 512 a piece make runs of 512, 512 and
    // 176.
    piece.indexCount = std::min(perPiece, total - first);
    Vector3 lo = inVertices[inIndices[first]], hi = lo;
    for (int i = first + 1; i < first + piece.indexCount; ++i) {
      lo = Vector3::Min(lo, inVertices[inIndices[i]]);
      hi = Vector3::Max(hi, inVertices[inIndices[i]]);
    }
    // A millimetre of slack: centre and half size round, and the box must still hold its corners.
    piece.bounds.SetMinMax(lo - Vector3(1e-3f, 1e-3f, 1e-3f), hi + Vector3(1e-3f, 1e-3f, 1e-3f));
    pieces.push_back(piece);
  }
  return pieces;
}

}  // namespace fw
