#pragma once
// Sweeps a profile between an outside and an inside rail: the cross-section stretches to fit the gap,
// column 0 on the outside rail (u = 0), the last column on the inside rail (u = 1), rows along the rails.
#include <string>
#include <vector>

#include "engine/geometry/Mesh.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/track/VoMeshSweep.h"

namespace frostwake {

class VoSpline;

class VoMeshBirail : public fw::Component {
 public:
  using Type = VoMeshSweep::Type;
  using TriangleDir = VoMeshSweep::TriangleDir;

  Type mType = Type::kLinePoints;
  int mRows = 3;
  int mColums = 3;
  fw::WeakRef<VoSpline> mInsideSpline;
  fw::WeakRef<VoSpline> mOutsideSpline;
  fw::WeakRef<VoSpline> mProfileSpline;
  std::string mSavePath = "Assets/";
  bool mIsRebuild = false;

  // Rebuilds the mesh of this object; leaves it as it was when the splines cannot be swept.
  void Build();
  // Rebuilds when due (a field was edited) or when a spline reports a change.
  void RefreshIfChanged();

  fw::Vector3 GetPos(int inProfileIndex, int inProfileCount, const fw::Vector3& inInsidePoint,
                     const fw::Vector3& inOutsidePoint, const fw::Quaternion& inInsideRotation,
                     const fw::Quaternion& inOutsideRotation, const fw::Vector3& inInsideProfilePoint,
                     const fw::Vector3& inOutsideProfilePoint) const;
  // mRows samples on each rail, paired control point by control point.
  void GetUserDefinedRailPointsAndRotations(std::vector<fw::Vector3>& outOutsidePoints,
                                            std::vector<fw::Vector3>& outInsidePoints,
                                            std::vector<fw::Quaternion>& outOutsideRotations,
                                            std::vector<fw::Quaternion>& outInsideRotations) const;

  // The sweep itself, for callers that hold the samples already. inProfileAnchor is the profile
  // object's world position. Returns false (mesh untouched) when the arrays do not fit together.
  static bool Sweep(const std::vector<fw::Vector3>& inOutsidePoints, const std::vector<fw::Vector3>& inInsidePoints,
                    const std::vector<fw::Quaternion>& inOutsideRotations,
                    const std::vector<fw::Quaternion>& inInsideRotations,
                    const std::vector<fw::Vector3>& inProfilePoints, const fw::Vector3& inProfileAnchor,
                    fw::Mesh& outMesh);
};

}  // namespace frostwake
