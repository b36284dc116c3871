#pragma once
// A polyline of world positions with cumulative distances and, optionally, one rotation per point.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace frostwake {

class VoLine : public fw::Component {
 public:
  bool mIsDrawNormals = false;
  float mNormalSize = 0.1f;
  fw::Color mColor = fw::Color::white();
  std::vector<fw::Vector3> mPoints;
  std::vector<float> mDistances;
  std::vector<fw::Quaternion> mRotations;

  // A fresh line is one unit long, so a point travelling on it always has a segment.
  void Awake() override;

  // Length of the line: the last cumulative distance (0 without points).
  float distance() const { return mDistances.empty() ? 0.0f : mDistances.back(); }
  const std::vector<float>& distances() const { return mDistances; }
  const std::vector<fw::Quaternion>& rotations() const { return mRotations; }
  void SetRotations(std::vector<fw::Quaternion> inRotations) { mRotations = std::move(inRotations); }
  std::vector<fw::Quaternion> localRotations() const;
  fw::Vector3 firstPoint() const { return mPoints.empty() ? fw::Vector3::zero() : mPoints.front(); }
  fw::Vector3 lastPoint() const { return mPoints.empty() ? fw::Vector3::zero() : mPoints.back(); }
  std::vector<fw::Vector3> localPoints() const;
  const std::vector<fw::Vector3>& points() const { return mPoints; }
  // Assigning points recomputes the cumulative distances.
  void SetPoints(std::vector<fw::Vector3> inPoints);

  void Clear();

  static fw::Vector3 GetClosestPoint(const VoLine& inLine, const fw::Vector3& inPos, float& outDistance);
  static fw::Vector3 GetClosestPoint(const VoLine& inLine, const fw::Vector3& inPos);

  fw::Quaternion GetRotation(float inDistance) const { return GetRotation(inDistance, false); }
  // Identity beyond the line's length.
  fw::Quaternion GetRotation(float inDistance, bool inIsSmoothed) const;

 private:
  void UpdateDistances();
};

}  // namespace frostwake
