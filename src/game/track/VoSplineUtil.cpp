/*
 * Evaluates the cubic Bezier segments of a spline and samples the whole curve at even distances,
 * with a rotation for each sample. A segment is first reduced to four positions, from which
 * points, tangents, normals and rotations are computed. Roll comes separately, from a Catmull-Rom
 * blend of the control points' up vectors. Sampling a whole spline joins densely sampled segments,
 * measures them, then interpolates at equal steps of length. Nothing is kept between calls.
 */
#include "game/track/VoSplineUtil.h"

#include "engine/math/Mathf.h"
#include "game/track/VoSpline.h"
#include "game/util/CatmullRom.h"

namespace frostwake {

using namespace fw;

namespace {

Vector3 UpOf(const Quaternion& q) { return q * Vector3::up(); }

// Blending components shortens the quaternion, so the result is scaled back to unit length:
// halfway between identity and a 90 degree turn it is about 0.92 long.
Quaternion NormalizedLerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  return q.normalized();
}

}  // namespace

Vector2 VoSplineUtil::GetCatmullRom(float inT, Vector2 inPoint0, Vector2 inPoint1, Vector2 inPoint2, Vector2 inPoint3) {
  return CatmullRom(inT, inPoint0, inPoint1, inPoint2, inPoint3);
}

Vector3 VoSplineUtil::GetCatmullRom(float inT, const Vector3& inPoint0, const Vector3& inPoint1,
                                    const Vector3& inPoint2, const Vector3& inPoint3) {
  return CatmullRom(inT, inPoint0, inPoint1, inPoint2, inPoint3);
}

// Past the last segment the start index falls back to it, and missing neighbours repeat the end
// point: with 4 points, index 3 becomes 2 and the blend uses points 1, 2, 3, 3. The result is not
// normalized.
Vector3 VoSplineUtil::GetCatmullUp(const VoSpline& inSpline, int inStartPointIndex, float inT) {
  const std::vector<VoSplinePoint>& pts = inSpline.mPoints;
  const int n = static_cast<int>(pts.size());
  if (n == 0) return Vector3::up();
  int s = inStartPointIndex;
  if (s >= n - 1) s = n - 2;
  s = Mathf::Clamp(s, 0, n - 1);
  int a = Mathf::Clamp(s - 1, 0, n - 1);
  int b = s;
  int c = Mathf::Clamp(s + 1, 0, n - 1);
  int d = Mathf::Clamp(s + 2, 0, n - 1);
  return GetCatmullRom(inT, UpOf(pts[a].rootRotation()), UpOf(pts[b].rootRotation()), UpOf(pts[c].rootRotation()),
                       UpOf(pts[d].rootRotation()));
}

// Requires inSegment from 0 to the point count minus 2; there is no check. The order is start,
// outgoing handle, incoming handle, end.
VoSplineUtil::HandlePositions VoSplineUtil::GetHandlePositions(const VoSpline& inSpline, int inSegment) {
  const VoSplinePoint& from = inSpline.mPoints[inSegment];
  const VoSplinePoint& to = inSpline.mPoints[inSegment + 1];
  return {from.rootPosition(), from.handle1Position(), to.handle0Position(), to.rootPosition()};
}

Vector3 VoSplineUtil::GetPoint(const HandlePositions& h, float t) {
  float s = 1.0f - t;
  return h[0] * (s * s * s) + h[1] * (3.0f * s * s * t) + h[2] * (3.0f * s * t * t) + h[3] * (t * t * t);
}

// The weights are the Bezier derivative divided by 3, a factor that normalizing removes anyway.
Vector3 VoSplineUtil::GetTangent(const HandlePositions& h, float t) {
  float s = 1.0f - t;
  Vector3 d = h[0] * (-s * s) + h[1] * (3.0f * s * s - 2.0f * s) + h[2] * (2.0f * t - 3.0f * t * t) + h[3] * (t * t);
  return d.normalized();
}

// Removes from inUp its part along the tangent, through two cross products. inUp must not be
// parallel to the tangent, or the first product is zero.
Vector3 VoSplineUtil::GetNormal(const HandlePositions& h, float t, const Vector3& inUp) {
  Vector3 tangent = GetTangent(h, t);
  Vector3 a = Vector3::Cross(inUp, tangent);
  return Vector3::Cross(tangent, a.normalized()).normalized();
}

Quaternion VoSplineUtil::GetRotation(const HandlePositions& h, float t, const Vector3& inUp) {
  return Quaternion::LookRotation(GetTangent(h, t), GetNormal(h, t, inUp));
}

std::vector<Vector3> VoSplineUtil::GetPoints(const HandlePositions& h, int inSteps) {
  std::vector<Vector3> out;
  if (inSteps <= 0) return out;
  out.reserve(inSteps);
  // Dividing by steps minus one puts samples on both ends; a single step divides by 1 instead of 0
  // and gives t = 0.
  const float last = static_cast<float>(inSteps > 1 ? inSteps - 1 : 1);
  for (int i = 0; i < inSteps; ++i) out.push_back(GetPoint(h, static_cast<float>(i) / last));
  return out;
}

// inRot1 and inRot2 belong to the segment's ends, inRot0 and inRot3 to the points beyond them.
// Only their up vectors count; forward comes from the curve.
std::vector<Quaternion> VoSplineUtil::GetRotations(const HandlePositions& h, int inSteps, const Quaternion& inRot0,
                                                   const Quaternion& inRot1, const Quaternion& inRot2,
                                                   const Quaternion& inRot3) {
  std::vector<Quaternion> out;
  if (inSteps <= 0) return out;
  out.reserve(inSteps);
  Vector3 u0 = UpOf(inRot0), u1 = UpOf(inRot1), u2 = UpOf(inRot2), u3 = UpOf(inRot3);
  const float last = static_cast<float>(inSteps > 1 ? inSteps - 1 : 1);
  for (int i = 0; i < inSteps; ++i) {
    float t = static_cast<float>(i) / last;
    Vector3 up = GetCatmullRom(t, u0, u1, u2, u3).normalized();
    out.push_back(GetRotation(h, t, up));
  }
  return out;
}

void VoSplineUtil::GetPointsAndRotations(const VoSpline& inSpline, int inSteps, std::vector<Vector3>& outPoints,
                                         std::vector<Quaternion>& outRotations, int inSplineResolution) {
  // Both outputs are sized and zeroed before the early return, so a spline with under two points
  // yields zero positions and all-zero quaternions, which are not rotations.
  if (inSteps < 3) inSteps = 3;
  outPoints.assign(inSteps, Vector3::zero());
  outRotations.assign(inSteps, Quaternion(0, 0, 0, 0));
  const std::vector<VoSplinePoint>& pts = inSpline.mPoints;
  const int n = static_cast<int>(pts.size());
  if (n < 2 || inSplineResolution < 2) return;

  std::vector<Vector3> dense;
  std::vector<Quaternion> denseRot;
  dense.reserve(static_cast<size_t>((n - 1) * (inSplineResolution - 1) + 1));
  denseRot.reserve(dense.capacity());
  for (int k = 0; k + 1 < n; ++k) {
    HandlePositions h = GetHandlePositions(inSpline, k);
    std::vector<Vector3> p = GetPoints(h, inSplineResolution);
    std::vector<Quaternion> r =
        GetRotations(h, inSplineResolution, pts[Mathf::Max(k - 1, 0)].rootRotation(), pts[k].rootRotation(),
                     pts[k + 1].rootRotation(), pts[k < n - 2 ? k + 2 : n - 1].rootRotation());
    const bool isLast = k == n - 2;
    // A segment's last sample is the next one's first, so only the final segment keeps it: 3
    // points at resolution 10 give 9 + 10 = 19 samples.
    const size_t keep = isLast ? p.size() : p.size() - 1;
    dense.insert(dense.end(), p.begin(), p.begin() + static_cast<long>(keep));
    denseRot.insert(denseRot.end(), r.begin(), r.begin() + static_cast<long>(keep));
  }

  std::vector<float> lengths(dense.size(), 0.0f);
  for (size_t j = 1; j < dense.size(); ++j) lengths[j] = lengths[j - 1] + Vector3::Distance(dense[j], dense[j - 1]);
  const float total = lengths.back();

  // Targets grow with i, so the segment search resumes where the previous one stopped: the same
  // first-match segment as a scan from the start, without rescanning.
  size_t j = 0;
  const size_t lastSegment = dense.size() - 1;
  for (int i = 0; i < inSteps; ++i) {
    // With lengths 0, 2, 6, a target of 3 stops at j = 1 and gives f = (3 - 2) / 4 = 0.25. The
    // last target equals the total exactly, so the curve's end is reached.
    float target = total * (static_cast<float>(i) / static_cast<float>(inSteps - 1));
    while (j < lastSegment && !(target <= lengths[j + 1])) ++j;
    if (j >= lastSegment) break;
    float span = lengths[j + 1] - lengths[j];
    // Coincident samples (a zero-length stretch) would divide by zero.
    float f = span > 0.0f ? (target - lengths[j]) / span : 0.0f;
    outPoints[i] = Vector3::Lerp(dense[j], dense[j + 1], f);
    outRotations[i] = NormalizedLerp(denseRot[j], denseRot[j + 1], f);
  }
}

// Gives each control point's distance from the start, summed over 99 chords per segment, so
// slightly short on bends. These sums match the lengths measured in GetPointsAndRotations closely
// only at a resolution of 100.
void VoSplineUtil::GetSplinePointDistances(const VoSpline& inSpline, std::vector<float>& outDistances) {
  const int n = static_cast<int>(inSpline.mPoints.size());
  outDistances.assign(n, 0.0f);
  for (int k = 0; k + 1 < n; ++k) {
    HandlePositions h = GetHandlePositions(inSpline, k);
    float length = 0.0f;
    Vector3 prev = GetPoint(h, 0.0f);
    for (int i = 1; i < 100; ++i) {
      Vector3 p = GetPoint(h, static_cast<float>(i) / 99.0f);
      length += Vector3::Distance(prev, p);
      prev = p;
    }
    outDistances[k + 1] = outDistances[k] + length;
  }
}

}  // namespace frostwake
