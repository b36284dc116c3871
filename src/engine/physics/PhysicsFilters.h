#pragma once
// The layers and collision matrix as the Bullet objects carry them. A layer is read from the objects
// and the matrix from Physics; this part notices when either changed and brings the objects along: a
// standalone object moves to its new layer's tree and filter, a body whose layer changed is marked for
// a rebuild. While nothing changed a look costs four comparisons.
#include <cstdint>

namespace fw::detail {

class PhysicsBodies;
struct BulletWorld;

class PhysicsFilters {
 public:
  // Whether the ray layers of some object changed (a rebuild, if one is due, gathers them anyway).
  bool Refresh(PhysicsBodies& bodies, BulletWorld& bullet, int matrixVersion);
  // A rebuild has applied this matrix to everything it built.
  void MatrixSeen(int matrixVersion) { mMatrixVersion = matrixVersion; }

 private:
  static bool RefreshColliders(PhysicsBodies& bodies, BulletWorld& bullet, bool matrixChanged);
  static bool RefreshBodies(PhysicsBodies& bodies, bool matrixChanged);

  // What the last full look saw.
  uint64_t mLayerVersion = ~0ull;
  uint64_t mRebuilds = ~0ull;
  int mMatrixVersion = -1;
};

}  // namespace fw::detail
