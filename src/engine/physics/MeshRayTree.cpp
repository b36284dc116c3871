#include "engine/physics/MeshRayTree.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/scene/Assert.h"

namespace fw::detail {

namespace {

constexpr int kLeafSize = 4;
// Deeper than a median split of any mesh that fits in memory can go.
constexpr int kMaxDepth = 64;
// Fractions a box may start past the best hit and still be searched: far more than the rounding of
// a box's entry, so a tie at the best fraction is never skipped.
constexpr float kEntrySlack = 1e-4f;
// Rays whose box covers more cells than this walk the tree instead of the grid.
constexpr int kGridCellsARay = 4;

// Bullet's test of one leaf of its quantized tree against a ray, as its walk makes it: the quantized
// boxes first, then the ray against the leaf's unpacked box.
class BulletLeafTest {
 public:
  BulletLeafTest(const btQuantizedBvh& tree, const btVector3& source, const btVector3& target) : mTree(tree) {
    mSource = source;
    mInverse = target - source;
    mInverse.safeNormalize();
    mLambdaMax = mInverse.dot(target - source);
    for (int i = 0; i < 3; ++i) {
      mInverse[i] = mInverse[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / mInverse[i];
      mSign[i] = mInverse[i] < 0.0;
    }
    btVector3 lo = source, hi = source;
    lo.setMin(target);
    hi.setMax(target);
    // A ray's cast extents are zero; added anyway, as Bullet does, for the same rounding of -0.
    lo += btVector3(0, 0, 0);
    hi += btVector3(0, 0, 0);
    tree.quantizeWithClamp(mQueryLo, lo, 0);
    tree.quantizeWithClamp(mQueryHi, hi, 1);
  }

  bool Reaches(const uint16_t* leafLo, const uint16_t* leafHi) const {
    unsigned short lo[3] = {leafLo[0], leafLo[1], leafLo[2]}, hi[3] = {leafHi[0], leafHi[1], leafHi[2]};
    if (!testQuantizedAabbAgainstQuantizedAabb(mQueryLo, mQueryHi, lo, hi)) return false;
    btVector3 bounds[2] = {mTree.unQuantize(lo), mTree.unQuantize(hi)};
    bounds[0] -= btVector3(0, 0, 0);
    bounds[1] -= btVector3(0, 0, 0);
    btScalar param = 1.0;
    return btRayAabb2(mSource, mInverse, mSign, bounds, param, 0.0f, mLambdaMax);
  }

 private:
  const btQuantizedBvh& mTree;
  btVector3 mSource, mInverse;
  unsigned int mSign[3];
  btScalar mLambdaMax;
  unsigned short mQueryLo[3], mQueryHi[3];
};

// Our boxes against the segment, widened by the rounding of points at the ray's own coordinates.
// Boxes are first met by the segment's own box (most rays are short: a few comparisons reject nearly
// every box), then by the segment itself, which gives the fraction it enters at.
struct Sieve {
  float nearStart[3], farStart[3], inverse[3];
  float lo[3], hi[3];
  bool flip[3];

  Sieve(const btVector3& from, const btVector3& to) {
    float extent = 0.0f;
    for (int i = 0; i < 3; ++i) extent = std::max({extent, std::fabs(from[i]), std::fabs(to[i])});
    const float pad = extent * 1e-6f + 1e-6f;
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(from[i], to[i]) - pad;
      hi[i] = std::max(from[i], to[i]) + pad;
      const float d = to[i] - from[i];
      // A zero component gets a finite stand-in, so 0 x infinity never makes a NaN.
      inverse[i] = d != 0.0f ? 1.0f / d : 1e30f;
      flip[i] = inverse[i] < 0.0f;
      // The near side's start moves toward the box's far side and the far side's away from it: the box
      // is widened by the pad whichever way the ray runs.
      nearStart[i] = flip[i] ? from[i] - pad : from[i] + pad;
      farStart[i] = flip[i] ? from[i] + pad : from[i] - pad;
    }
  }

  bool Overlaps(const float* boxLo, const float* boxHi) const {
    return (boxLo[0] <= hi[0]) & (boxHi[0] >= lo[0]) & (boxLo[1] <= hi[1]) & (boxHi[1] >= lo[1]) & (boxLo[2] <= hi[2]) &
           (boxHi[2] >= lo[2]);
  }

  // The fraction at which the segment enters the box, or a negative value when it misses it.
  template <class NodeT>
  float Entry(const NodeT& n) const {
    float enter = 0.0f, leave = 1.0f;
    for (int i = 0; i < 3; ++i) {
      const float nearSide = flip[i] ? n.hi[i] : n.lo[i], farSide = flip[i] ? n.lo[i] : n.hi[i];
      enter = std::max(enter, (nearSide - nearStart[i]) * inverse[i]);
      leave = std::min(leave, (farSide - farStart[i]) * inverse[i]);
    }
    return enter <= leave ? enter : -1.0f;
  }
};

}  // namespace

void MeshRayTree::Clear() {
  mCellStart.clear();
  mCellTriangles.clear();
  mGridCells[0] = mGridCells[1] = 0;
  mNodes.clear();
  mTriangles.clear();
  mShape = nullptr;
  mDepth = 0;
}

void MeshRayTree::Build(const btBvhTriangleMeshShape& shape, const std::vector<float>& positions,
                        const std::vector<int>& indices) {
  Clear();
  auto& bulletShape = const_cast<btBvhTriangleMeshShape&>(shape);
  btOptimizedBvh* bvh = bulletShape.getOptimizedBvh();
  FW_ASSERT(bvh && bvh->isQuantized(), "MeshRayTree needs a shape with a quantized tree");
  FW_ASSERT(shape.getMeshInterface()->getNumSubParts() == 1, "MeshRayTree reads a mesh of one part");
  FW_ASSERT(
      shape.getLocalScaling() == btVector3(1, 1, 1) && shape.getMeshInterface()->getScaling() == btVector3(1, 1, 1),
      "MeshRayTree reads unscaled corners");
  const int triangles = static_cast<int>(indices.size() / 3);
  FW_ASSERT(indices.size() % 3 == 0, "MeshRayTree: whole triangles only");
  if (triangles == 0) return;
  mShape = &shape;

  mTriangles.resize(triangles);
  std::vector<uint8_t> seen(triangles, 0);
  int rank = 0;
  // Bullet's tree splits every inner node in two, so its walk covers 2n - 1 nodes; the array may hold
  // spare ones after them.
  const auto& nodes = bvh->getQuantizedNodeArray();
  const int used = 2 * triangles - 1;
  FW_ASSERT(nodes.size() >= used, "MeshRayTree: Bullet's tree is smaller than its triangles need");
  for (int n = 0; n < used; ++n) {
    const btQuantizedBvhNode& node = nodes[n];
    if (!node.isLeafNode()) continue;
    const int t = node.getTriangleIndex();
    FW_ASSERT(node.getPartId() == 0 && t >= 0 && t < triangles && !seen[t], "MeshRayTree: Bullet's leaves disagree");
    seen[t] = 1;
    Triangle& tri = mTriangles[t];
    tri.rank = rank++;
    std::copy(node.m_quantizedAabbMin, node.m_quantizedAabbMin + 3, tri.leafLo);
    std::copy(node.m_quantizedAabbMax, node.m_quantizedAabbMax + 3, tri.leafHi);
  }
  FW_ASSERT(rank == triangles, "MeshRayTree: a triangle has no leaf in Bullet's tree");

  // Each triangle's box, widened past everything Bullet's test accepts around it: its edge tolerance
  // (a ten-thousandth of the triangle's size) and the rounding of the hit point at its coordinates.
  std::vector<float> boxes(static_cast<size_t>(triangles) * 6);
  for (int t = 0; t < triangles; ++t) {
    auto corner = [&](int k) {
      const size_t v = static_cast<size_t>(indices[static_cast<size_t>(t) * 3 + k]) * 3;
      FW_ASSERT(v + 2 < positions.size(), "MeshRayTree: a triangle refers to a missing vertex");
      return btVector3(positions[v], positions[v + 1], positions[v + 2]);
    };
    Triangle& tri = mTriangles[t];
    tri.v0 = corner(0);
    tri.v1 = corner(1);
    tri.v2 = corner(2);
    const btVector3 v10 = tri.v1 - tri.v0, v20 = tri.v2 - tri.v0;
    tri.normal = v10.cross(v20);
    tri.offset = tri.v0.dot(tri.normal);
    tri.index = t;
    btVector3 lo = tri.v0, hi = tri.v0;
    lo.setMin(tri.v1);
    lo.setMin(tri.v2);
    hi.setMax(tri.v1);
    hi.setMax(tri.v2);
    const float size = (hi - lo).length();
    float extent = 0.0f;
    for (int i = 0; i < 3; ++i) extent = std::max({extent, std::fabs(lo[i]), std::fabs(hi[i])});
    const float margin = size * 1e-3f + extent * 1e-5f + 1e-5f;
    for (int i = 0; i < 3; ++i) {
      tri.lo[i] = boxes[static_cast<size_t>(t) * 6 + i] = lo[i] - margin;
      tri.hi[i] = boxes[static_cast<size_t>(t) * 6 + 3 + i] = hi[i] + margin;
    }
  }

  std::vector<int> order(triangles);
  for (int t = 0; t < triangles; ++t) order[t] = t;
  mNodes.reserve(static_cast<size_t>(triangles / kLeafSize + 1) * 4);
  mNodes.resize(1);
  mDepth = 0;
  BuildNode(0, order, boxes, 0, triangles, 1);
  FW_ASSERT(mDepth < kMaxDepth, "MeshRayTree: tree deeper than its walk's stack");
  // Triangles in leaf order: a leaf's own sit together.
  std::vector<Triangle> inOrder(triangles);
  for (int k = 0; k < triangles; ++k) inOrder[k] = mTriangles[order[k]];
  mTriangles = std::move(inOrder);
  BuildGrid();
}

void MeshRayTree::BuildNode(int self, std::vector<int>& order, const std::vector<float>& boxes, int begin, int end,
                            int depth) {
  mDepth = std::max(mDepth, depth);
  float lo[3] = {INFINITY, INFINITY, INFINITY}, hi[3] = {-INFINITY, -INFINITY, -INFINITY};
  float clo[3] = {INFINITY, INFINITY, INFINITY}, chi[3] = {-INFINITY, -INFINITY, -INFINITY};
  // Twice the centre, which orders the same.
  auto centre = [&](int t, int i) {
    return boxes[static_cast<size_t>(t) * 6 + i] + boxes[static_cast<size_t>(t) * 6 + 3 + i];
  };
  for (int k = begin; k < end; ++k) {
    const float* b = &boxes[static_cast<size_t>(order[k]) * 6];
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(lo[i], b[i]);
      hi[i] = std::max(hi[i], b[3 + i]);
      clo[i] = std::min(clo[i], centre(order[k], i));
      chi[i] = std::max(chi[i], centre(order[k], i));
    }
  }
  Node node{};
  std::copy(lo, lo + 3, node.lo);
  std::copy(hi, hi + 3, node.hi);
  if (end - begin <= kLeafSize) {
    node.first = begin;
    node.count = end - begin;
    mNodes[self] = node;
    return;
  }
  int axis = 0;
  for (int i = 1; i < 3; ++i)
    if (chi[i] - clo[i] > chi[axis] - clo[axis]) axis = i;
  const int mid = begin + (end - begin) / 2;
  std::nth_element(order.begin() + begin, order.begin() + mid, order.begin() + end, [&](int a, int b) {
    const float ca = centre(a, axis), cb = centre(b, axis);
    return ca < cb || (ca == cb && a < b);
  });
  // The two children sit side by side.
  const int children = static_cast<int>(mNodes.size());
  node.first = children;
  node.count = 0;
  mNodes[self] = node;
  mNodes.resize(mNodes.size() + 2);
  BuildNode(children, order, boxes, begin, mid, depth + 1);
  BuildNode(children + 1, order, boxes, mid, end, depth + 1);
}

struct MeshRayTree::Search {
  const btVector3& from;
  const btVector3& to;
  const Sieve& sieve;
  const btQuantizedBvh& bulletTree;
  const bool filterBackfaces;
  float best;
  int bestRank = -1;  // no hit yet: a tie with the nearest so far is no hit
  const Triangle* found = nullptr;
  bool foundBackface = false;
  // Made at the first triangle that passes the exact test, for that triangle and the rest.
  std::optional<BulletLeafTest> leafTest;
};

void MeshRayTree::TryTriangle(const Triangle& tri, Search& s) {
  if (!s.sieve.Overlaps(tri.lo, tri.hi)) return;
  const btVector3& from = s.from;
  const btVector3& to = s.to;
  // Bullet's ray-triangle test (btTriangleRaycastCallback), operation for operation.
  const btVector3& triangleNormal = tri.normal;
  btScalar dist_a = triangleNormal.dot(from);
  dist_a -= tri.offset;
  btScalar dist_b = triangleNormal.dot(to);
  dist_b -= tri.offset;
  if (dist_a * dist_b >= btScalar(0.0)) return;
  if (s.filterBackfaces && dist_a <= btScalar(0.0)) return;
  const btScalar proj_length = dist_a - dist_b;
  const btScalar distance = (dist_a) / (proj_length);
  // Bullet keeps a hit only nearer than the best so far, in the order of its walk: of equal ones the
  // earlier in that order.
  if (!(distance < s.best || (distance == s.best && tri.rank < s.bestRank))) return;
  btScalar edge_tolerance = triangleNormal.length2();
  edge_tolerance *= btScalar(-0.0001);
  btVector3 point;
  point.setInterpolate3(from, to, distance);
  const btVector3 v0p = tri.v0 - point, v1p = tri.v1 - point;
  const btVector3 cp0 = v0p.cross(v1p);
  if (!((btScalar)(cp0.dot(triangleNormal)) >= edge_tolerance)) return;
  const btVector3 v2p = tri.v2 - point;
  const btVector3 cp1 = v1p.cross(v2p);
  if (!((btScalar)(cp1.dot(triangleNormal)) >= edge_tolerance)) return;
  const btVector3 cp2 = v2p.cross(v0p);
  if (!((btScalar)(cp2.dot(triangleNormal)) >= edge_tolerance)) return;
  if (!s.leafTest) s.leafTest.emplace(s.bulletTree, from, to);
  if (!s.leafTest->Reaches(tri.leafLo, tri.leafHi)) return;
  s.best = distance;
  s.bestRank = tri.rank;
  s.found = &tri;
  s.foundBackface = dist_a <= btScalar(0.0);
}

void MeshRayTree::BuildGrid() {
  mCellStart.clear();
  mCellTriangles.clear();
  const int triangles = static_cast<int>(mTriangles.size());
  float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
  for (const Triangle& tri : mTriangles)
    for (int a = 0; a < 2; ++a) {
      lo[a] = std::min(lo[a], tri.lo[a * 2]);
      hi[a] = std::max(hi[a], tri.hi[a * 2]);
    }
  // Square cells, sixteen a triangle over the mesh's box: a track fills only a band of its box, and
  // small cells keep a probe's list short. At most 1024 a side.
  const float width = std::max(hi[0] - lo[0], 1e-3f), depth = std::max(hi[1] - lo[1], 1e-3f);
  const float cell = std::sqrt(width * depth / std::max(1.0f, triangles * 16.0f));
  const float span[2] = {width, depth};
  for (int a = 0; a < 2; ++a) {
    mGridCells[a] = std::clamp(static_cast<int>(std::ceil(span[a] / cell)), 1, 1024);
    mGridLo[a] = lo[a];
    mGridScale[a] = static_cast<float>(mGridCells[a]) / span[a];
  }
  const int cells = mGridCells[0] * mGridCells[1];
  std::vector<int32_t> counts(static_cast<size_t>(cells) + 1, 0);
  auto eachCell = [&](const Triangle& tri, auto&& fn) {
    const int x0 = CellOf(tri.lo[0], 0), x1 = CellOf(tri.hi[0], 0);
    const int z0 = CellOf(tri.lo[2], 1), z1 = CellOf(tri.hi[2], 1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) fn(z * mGridCells[0] + x);
  };
  for (const Triangle& tri : mTriangles) eachCell(tri, [&](int c) { ++counts[c + 1]; });
  for (int c = 0; c < cells; ++c) counts[c + 1] += counts[c];
  mCellStart = counts;
  mCellTriangles.resize(static_cast<size_t>(counts[cells]));
  for (int k = 0; k < triangles; ++k) eachCell(mTriangles[k], [&](int c) { mCellTriangles[counts[c]++] = k; });
}

bool MeshRayTree::Cast(const btVector3& from, const btVector3& to, float nearestSoFar, bool filterBackfaces,
                       Hit& out) const {
  if (mNodes.empty()) return false;
  const Sieve sieve(from, to);
  Search search{from,
                to,
                sieve,
                *const_cast<btBvhTriangleMeshShape*>(mShape)->getOptimizedBvh(),
                filterBackfaces,
                nearestSoFar,
                -1,
                nullptr,
                false,
                std::nullopt};
  // A ray with an infinite or undefined end has no cells: the tree's tests turn it away.
  const bool finite = std::isfinite(sieve.lo[0] + sieve.hi[0] + sieve.lo[2] + sieve.hi[2]);
  const int x0 = finite ? CellOf(sieve.lo[0], 0) : 0, x1 = finite ? CellOf(sieve.hi[0], 0) : 0;
  const int z0 = finite ? CellOf(sieve.lo[2], 1) : 0, z1 = finite ? CellOf(sieve.hi[2], 1) : 0;
  if (finite && (x1 - x0 + 1) * (z1 - z0 + 1) <= kGridCellsARay) {
    // A triangle in two of the cells is tried twice: the second time it is no nearer, and no earlier.
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        const int c = z * mGridCells[0] + x;
        for (int k = mCellStart[c]; k < mCellStart[c + 1]; ++k) TryTriangle(mTriangles[mCellTriangles[k]], search);
      }
  } else {
    struct Pending {
      int node;
      float entry;
    };
    Pending stack[kMaxDepth + 1];
    int top = 0;
    const float rootEntry = sieve.Entry(mNodes[0]);
    if (rootEntry >= 0.0f) stack[top++] = {0, rootEntry};
    while (top > 0) {
      const Pending p = stack[--top];
      if (p.entry > search.best + kEntrySlack) continue;
      const Node& node = mNodes[p.node];
      if (node.count == 0) {
        const int a = node.first, b = node.first + 1;
        const Node &na = mNodes[a], &nb = mNodes[b];
        const float ea = sieve.Overlaps(na.lo, na.hi) ? sieve.Entry(na) : -1.0f;
        const float eb = sieve.Overlaps(nb.lo, nb.hi) ? sieve.Entry(nb) : -1.0f;
        // The nearer child is taken first: it is pushed last.
        if (ea >= 0.0f && eb >= 0.0f) {
          const bool aFirst = ea <= eb;
          stack[top++] = aFirst ? Pending{b, eb} : Pending{a, ea};
          stack[top++] = aFirst ? Pending{a, ea} : Pending{b, eb};
        } else if (ea >= 0.0f) {
          stack[top++] = {a, ea};
        } else if (eb >= 0.0f) {
          stack[top++] = {b, eb};
        }
        continue;
      }
      for (int k = node.first; k < node.first + node.count; ++k) TryTriangle(mTriangles[k], search);
    }
  }
  if (!search.found) return false;
  out.fraction = search.best;
  out.triangle = search.found->index;
  btVector3 normal = search.found->normal;
  normal.normalize();
  // Bullet turns the normal of a face hit from behind toward the ray.
  out.normal = search.foundBackface ? -normal : normal;
  return true;
}

}  // namespace fw::detail
