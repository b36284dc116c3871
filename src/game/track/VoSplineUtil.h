#pragma once
// Every spline formula: Bezier segments, Catmull-Rom blends and arc-length resampling. Stateless.
#include <array>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace frostwake {

class VoSpline;

class VoSplineUtil {
 public:
  // The four positions of segment k: root k, handle 1 of k, handle 0 of k + 1, root k + 1.
  using HandlePositions = std::array<fw::Vector3, 4>;

  static fw::Vector2 GetCatmullRom(float inT, fw::Vector2 inPoint0, fw::Vector2 inPoint1, fw::Vector2 inPoint2,
                                   fw::Vector2 inPoint3);
  static fw::Vector3 GetCatmullRom(float inT, const fw::Vector3& inPoint0, const fw::Vector3& inPoint1,
                                   const fw::Vector3& inPoint2, const fw::Vector3& inPoint3);
  // Up vector between control points s and s + 1, not normalised.
  static fw::Vector3 GetCatmullUp(const VoSpline& inSpline, int inStartPointIndex, float inT);

  static HandlePositions GetHandlePositions(const VoSpline& inSpline, int inSegment);

  static fw::Vector3 GetPoint(const HandlePositions& inHandlePositions, float inT);
  static fw::Vector3 GetTangent(const HandlePositions& inHandlePositions, float inT);
  static fw::Vector3 GetNormal(const HandlePositions& inHandlePositions, float inT, const fw::Vector3& inUp);
  static fw::Quaternion GetRotation(const HandlePositions& inHandlePositions, float inT, const fw::Vector3& inUp);
  static std::vector<fw::Vector3> GetPoints(const HandlePositions& inHandlePositions, int inSteps);
  static std::vector<fw::Quaternion> GetRotations(const HandlePositions& inHandlePositions, int inSteps,
                                                  const fw::Quaternion& inRot0, const fw::Quaternion& inRot1,
                                                  const fw::Quaternion& inRot2, const fw::Quaternion& inRot3);
  // inSteps samples evenly spaced by arc length from the first root to the last.
  static void GetPointsAndRotations(const VoSpline& inSpline, int inSteps, std::vector<fw::Vector3>& outPoints,
                                    std::vector<fw::Quaternion>& outRotations, int inSplineResolution);
  // Approximate arc length from the first control point to each control point.
  static void GetSplinePointDistances(const VoSpline& inSpline, std::vector<float>& outDistances);
};

}  // namespace frostwake
