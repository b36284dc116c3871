/*
 * Places a copy of the profile at every path sample, turned by that sample's rotation, and passes
 * the grid to VoMeshSweep::AssembleGrid. Samples come from the splines or from the polylines they
 * carry, depending on mType. A missing polyline leaves its samples empty, so the mesh ends up
 * cleared.
 */
#include "game/track/VoMeshRail.h"

#include "engine/scene/GameObject.h"
#include "game/track/VoLine.h"
#include "game/track/VoSpline.h"
#include "game/track/VoSplineUtil.h"

namespace frostwake {

using namespace fw;

// The profile point is an offset in the path sample's frame, so it is rotated before the
// translation.
Vector3 VoMeshRail::GetPos(const Vector3& inPathPoint, const Quaternion& inPathRotation,
                           const Vector3& inProfilePoint) const {
  return inPathPoint + inPathRotation * inProfilePoint;
}

void VoMeshRail::Build() {
  VoSpline* path = mPathSpline.get();
  VoSpline* profile = mProfileSpline.get();
  if (!path || !profile) return;
  std::vector<Vector3> pathPoints, profilePoints;
  std::vector<Quaternion> pathRots, profileRots;
  if (mType == Type::kUserDefined) {
    VoSplineUtil::GetPointsAndRotations(*profile, mColums, profilePoints, profileRots, 50);
    VoSplineUtil::GetPointsAndRotations(*path, mRows, pathPoints, pathRots, 50);
  } else if (mType == Type::kLinePoints) {
    if (VoLine* line = path->line()) {
      pathPoints = line->mPoints;
      pathRots = line->mRotations;
      // Pads missing rotations with identity so that pathRots[i] exists for every path point
      // below.
      pathRots.resize(pathPoints.size(), Quaternion::identity());
    }
    if (VoLine* line = profile->line()) profilePoints = line->mPoints;
  }
  const int rows = static_cast<int>(pathPoints.size());
  const int cols = static_cast<int>(profilePoints.size());
  std::vector<Vector3> verts;
  verts.reserve(static_cast<size_t>(rows * cols));
  // The path is the outer loop because AssembleGrid expects row-major vertices, with rows along
  // the path.
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) verts.push_back(GetPos(pathPoints[i], pathRots[i], profilePoints[j]));
  VoMeshSweep::AssembleGrid(std::move(verts), rows, cols, pathPoints, VoMeshSweep::EnsureMesh(*gameObject()));
}

}  // namespace frostwake
