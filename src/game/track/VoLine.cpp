/*
 * Holds a polyline and answers two questions about it: which of its points lies near a position,
 * and which rotation applies at a distance. Both read mDistances, which SetPoints rebuilds from
 * the points; writing mPoints directly leaves it out of step. Rotations are assigned separately
 * and survive SetPoints, so their number can differ from that of the points.
 */
#include "game/track/VoLine.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace frostwake {

using namespace fw;

void VoLine::Awake() {
  if (mPoints.empty()) SetPoints({Vector3(0, 0, 0), Vector3(1, 0, 0)});
}

void VoLine::SetPoints(std::vector<Vector3> inPoints) {
  mPoints = std::move(inPoints);
  UpdateDistances();
}

void VoLine::UpdateDistances() {
  mDistances.resize(mPoints.size());
  if (mPoints.empty()) return;
  mDistances[0] = 0.0f;
  for (size_t i = 1; i < mPoints.size(); ++i)
    mDistances[i] = mDistances[i - 1] + Vector3::Distance(mPoints[i - 1], mPoints[i]);
}

void VoLine::Clear() {
  mPoints.clear();
  mDistances.clear();
  mRotations.clear();
}

std::vector<Quaternion> VoLine::localRotations() const {
  Quaternion inv = Quaternion::Inverse(transform().rotation());
  std::vector<Quaternion> out;
  out.reserve(mRotations.size());
  for (const Quaternion& r : mRotations) out.push_back(inv * r);
  return out;
}

std::vector<Vector3> VoLine::localPoints() const {
  Matrix4x4 toLocal = transform().worldToLocalMatrix();
  std::vector<Vector3> out;
  out.reserve(mPoints.size());
  for (const Vector3& p : mPoints) out.push_back(toLocal.MultiplyPoint3x4(p));
  return out;
}

namespace {

// The point of the segment from a towards b nearest to inPos.
Vector3 ClosestOnSegment(const Vector3& inPos, const Vector3& a, const Vector3& b) {
  Vector3 dir = (b - a).normalized();
  float dd = Vector3::Dot(dir, dir);
  float s = dd > 0.0f ? Vector3::Dot(inPos - a, dir) / dd : 0.0f;
  // Keeps the result between the two points. When a and b coincide the upper bound is 0, so a
  // itself is returned.
  s = Mathf::Clamp(s, 0.0f, Vector3::Distance(a, b));
  return a + dir * s;
}

}  // namespace

Vector3 VoLine::GetClosestPoint(const VoLine& inLine, const Vector3& inPos, float& outDistance) {
  const std::vector<Vector3>& p = inLine.mPoints;
  const int n = static_cast<int>(p.size());
  outDistance = 0.0f;
  if (n == 0) return Vector3::zero();
  if (n == 1) return p[0];
  // Finds the nearest vertex first, then compares only the segments that touch it. On a tie the
  // earlier vertex is kept.
  int a = 0;
  float best = Vector3::SqrDistance(inPos, p[0]);
  for (int i = 1; i < n; ++i) {
    float d = Vector3::SqrDistance(inPos, p[i]);
    if (d < best) {
      best = d;
      a = i;
    }
  }
  int b, c;
  if (a == 0) {
    // An end vertex has one neighbour, so b and c are the same and that segment is simply tested
    // twice.
    b = c = 1;
  } else {
    b = a - 1;
    c = a == n - 1 ? n - 2 : a + 1;
  }
  Vector3 x1 = ClosestOnSegment(inPos, p[a], p[b]);
  Vector3 x2 = ClosestOnSegment(inPos, p[a], p[c]);
  if (Vector3::Distance(inPos, x1) < Vector3::Distance(inPos, x2)) {
    // The distance counts from the segment's earlier point, whichever end was nearest. With points
    // at 0 and 10 and x1 at 7, the nearest vertex is 1 but lo is 0, giving 7.
    int lo = Mathf::Min(a, b);
    outDistance = inLine.mDistances[lo] + Vector3::Distance(x1, p[lo]);
    return x1;
  }
  int lo = Mathf::Min(a, c);
  outDistance = inLine.mDistances[lo] + Vector3::Distance(x2, p[lo]);
  return x2;
}

Vector3 VoLine::GetClosestPoint(const VoLine& inLine, const Vector3& inPos) {
  float unused = 0.0f;
  return GetClosestPoint(inLine, inPos, unused);
}

Quaternion VoLine::GetRotation(float inDistance, bool inIsSmoothed) const {
  const int n = static_cast<int>(mDistances.size());
  for (int i = 0; i + 1 < n; ++i) {
    // Stops at the first segment whose end reaches inDistance. With distances 0, 3 and 7, a
    // distance of 5 picks i = 1 and, when smoothed, t = 0.5. A negative distance uses the first
    // segment.
    if (inDistance > mDistances[i + 1]) continue;
    // Rotations are assigned from outside and may be missing.
    if (i >= static_cast<int>(mRotations.size())) return Quaternion::identity();
    if (!inIsSmoothed || i + 1 >= static_cast<int>(mRotations.size())) return mRotations[i];
    float span = mDistances[i + 1] - mDistances[i];
    float t = span > 0.0f ? (inDistance - mDistances[i]) / span : 0.0f;
    return Quaternion::Slerp(mRotations[i], mRotations[i + 1], Mathf::Clamp01(t));
  }
  return Quaternion::identity();
}

}  // namespace frostwake
