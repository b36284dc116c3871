#pragma once
// An authored curve of cubic Bezier segments; segment k runs from control point k to k + 1.
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/track/VoLine.h"
#include "game/track/VoSplinePoint.h"

namespace frostwake {

class VoSpline : public fw::Component {
 public:
  bool mIsDebugHandles = true;
  float mHandleSize = 0.25f;
  std::vector<VoSplinePoint> mPoints;
  fw::WeakRef<VoLine> mLine;

  std::vector<VoSplinePoint>& points() { return mPoints; }
  const std::vector<VoSplinePoint>& points() const { return mPoints; }
  void SetPoints(std::vector<VoSplinePoint> inPoints) { mPoints = std::move(inPoints); }
  VoLine* line() const { return mLine.get(); }
  void SetLine(VoLine* inLine) { mLine.Reset(inLine); }

  // Appends a control point (its objects are created under this spline's object).
  VoSplinePoint& AddPoint(const fw::Vector3& inPos, const fw::Quaternion& inRot, float inHandleDis,
                          int inLineSteps = 0);
  // Appends a control point with explicit handle positions (world space), as track data gives them.
  VoSplinePoint& AddPoint(const fw::Vector3& inPos, const fw::Quaternion& inRot, const fw::Vector3& inHandle0,
                          const fw::Vector3& inHandle1);

  // True when any point changed since the last read; clears every point's flag.
  bool isChanged();
};

}  // namespace frostwake
