#pragma once
// A search structure over a fixed mesh's triangles, for rays. Racers probe the ground a few times a
// step, and Bullet's walk over its quantized tree (unpacking every box it meets) was the costliest
// thing in a race. Here a short ray (nearly all: a probe is 2.5 long) reads the one or few cells of a
// grid over x and z that its box covers; a longer one walks a tree of plain float boxes, nearer child
// first, skipping what lies beyond the best hit so far. Built once with the shape; nothing is
// allocated per ray.
//
// It answers exactly as Bullet's own mesh ray test does, bit for bit, because a race follows from
// the hits:
// - the triangle test is Bullet's: the same float operations in the same order on the same corners
//   (its edge tolerance, its back-face filter, its normal);
// - a triangle counts only where Bullet's walk would reach it: its leaf box in Bullet's tree is tested
//   as Bullet tests it (a leaf that passes has every box above it pass too);
// - of hits at the same fraction Bullet keeps the first its walk meets, so each triangle carries the
//   place of its leaf in Bullet's node order, and a tie goes to the earlier place.
// The boxes here are only a sieve: each is widened past its triangle by more than Bullet's edge
// tolerance and the rounding of its hit point, so no triangle Bullet would report is passed over.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics/BulletMath.h"

class btBvhTriangleMeshShape;

namespace fw::detail {

class MeshRayTree {
 public:
  struct Hit {
    float fraction = 1.0f;  // along the segment, 0 at its start
    int triangle = -1;      // the mesh's triangle index
    btVector3 normal;       // unit face normal in the mesh's frame
  };

  // Builds over the triangles of Bullet's shape (positions x, y, z a vertex; three indices a
  // triangle: the arrays the shape reads), taking each triangle's place in the shape's own tree.
  // The shape must use a quantized tree over one part with unit scaling.
  void Build(const btBvhTriangleMeshShape& shape, const std::vector<float>& positions, const std::vector<int>& indices);
  void Clear();
  bool empty() const { return mNodes.empty(); }

  // The hit Bullet's mesh ray test would report for the segment from..to in the mesh's frame, given
  // the nearest fraction found so far (a hit must be nearer): false when there is none.
  bool Cast(const btVector3& from, const btVector3& to, float nearestSoFar, bool filterBackfaces, Hit& out) const;

 private:
  struct Node {
    float lo[3];
    int32_t first;  // a leaf's first triangle; an inner node's first child (the second follows it)
    float hi[3];
    int32_t count;  // a leaf's triangles; 0 for an inner node
  };
  struct Triangle {
    btVector3 v0, v1, v2;
    btVector3 normal;               // (v1 - v0) x (v2 - v0), unnormalised, as Bullet works it
    float offset;                   // v0 . normal
    int32_t index;                  // in the mesh
    int32_t rank;                   // the leaf's place in Bullet's node order
    uint16_t leafLo[3], leafHi[3];  // the leaf's quantized box in Bullet's tree
    float lo[3], hi[3];             // its own widened box, the last sieve before the exact test
  };

  // The exact test of one triangle; true when it becomes the best hit.
  struct Search;
  static void TryTriangle(const Triangle& tri, Search& search);
  void BuildGrid();
  // The cell along x (axis 0) or z (axis 1) of a finite coordinate, clamped to the grid.
  int CellOf(float coordinate, int axis) const {
    const float c = (coordinate - mGridLo[axis]) * mGridScale[axis];
    return static_cast<int>(std::clamp(c, 0.0f, static_cast<float>(mGridCells[axis] - 1)));
  }

  // Fills node `self` over order[begin, end), splitting at the median of the longest spread of centres.
  void BuildNode(int self, std::vector<int>& order, const std::vector<float>& boxes, int begin, int end, int depth);

  // Short rays, nearly all of them, skip the tree: a grid over x and z lists the triangles whose box
  // meets each cell, and a ray's box covers one cell or a few. Any triangle whose box meets the ray's
  // is listed in a cell the ray's box covers (the cell of a coordinate only grows with it).
  std::vector<int32_t> mCellStart;  // per cell (x fastest), into mCellTriangles; one more for the end
  std::vector<int32_t> mCellTriangles;
  float mGridLo[2] = {0, 0}, mGridScale[2] = {0, 0};  // x and z: cell = (coordinate - lo) * scale
  int mGridCells[2] = {0, 0};

  std::vector<Node> mNodes;          // root first
  std::vector<Triangle> mTriangles;  // in leaf order
  const btBvhTriangleMeshShape* mShape = nullptr;
  int mDepth = 0;
};

}  // namespace fw::detail
