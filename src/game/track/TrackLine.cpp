/*
 * Maps a place along a line of points to positions on the collider's surface. GetInfo turns a
 * distance into a step in V, smooths the centre, left and right lateral values there and has the
 * collider place all three. The step depends on mVDistanceRatio, which UpdateDistance measures.
 * The points must be in rising mV, since the searches stop at the first one that fits.
 */
#include "game/track/TrackLine.h"

#include <algorithm>

#include "game/track/VoMeshSmoothCollider.h"
#include "game/track/VoSplineUtil.h"

namespace frostwake {

using namespace fw;

namespace {

// A side of 0 is the centre, 1 the right edge and any other value the left: mU 0.5 with mWidthLeft
// 0.1 gives 0.4.
float LateralValue(const TrackLine::Point& p, float side) {
  if (side == 0.0f) return p.mU;
  if (side == 1.0f) return p.mU + p.mWidthRight;
  return p.mU - p.mWidthLeft;
}

}  // namespace

// For points at 0, 0.5 and 1, an offset of 0.5 gives stretch 0, 0.6 gives 1 and 1.2 gives -1.
int TrackLine::SegmentAt(float inOffset) const {
  const int m = static_cast<int>(mPoints.size());
  for (int i = 0; i + 1 < m; ++i)
    if (inOffset <= mPoints[i + 1].mV) return i;
  return -1;
}

Vector2 TrackLine::SmoothedUVIn(int inSegment, float inV, float inOffset) const {
  const int m = static_cast<int>(mPoints.size());
  const int k = inSegment;
  if (k < 0) return {0.0f, inOffset};
  // At either end of the line the missing neighbour is replaced by the end point itself.
  const Point& a = mPoints[std::max(k - 1, 0)];
  const Point& b = mPoints[k];
  const Point& c = mPoints[k + 1];
  const Point& d = mPoints[std::min(k + 2, m - 1)];
  float span = c.mV - b.mV;
  float t = span != 0.0f ? (inOffset - b.mV) / span : 0.0f;
  Vector2 r = VoSplineUtil::GetCatmullRom(t, Vector2(LateralValue(a, inV), a.mV), Vector2(LateralValue(b, inV), b.mV),
                                          Vector2(LateralValue(c, inV), c.mV), Vector2(LateralValue(d, inV), d.mV));
  // Only the lateral part of the curve is used; V stays exactly what was asked for.
  return {r.x, inOffset};
}

Vector2 TrackLine::GetSmoothedUV(float inV, float inOffset) const {
  return SmoothedUVIn(SegmentAt(inOffset), inV, inOffset);
}

Vector3 TrackLine::GetPos(float inU, float inV) const {
  if (!mSmoothCollider) return Vector3::zero();
  return mSmoothCollider->GetCatmullSurfacePos(Vector2(inU, inV));
}

Vector3 TrackLine::GetCenterPos(float inV) const {
  Vector2 uv = GetSmoothedUV(0.0f, inV);
  return GetPos(uv.x, uv.y);
}

void TrackLine::GetInfo(Info& inInfo) const {
  // The advanced V is written back even when nothing is found. With a ratio of 0.01, a distance of
  // 5 moves V from 0.2 to 0.25.
  inInfo.mInGroundV += inInfo.mInOffsetDistance * mVDistanceRatio;
  const float v = inInfo.mInGroundV;
  // One walk finds both the stretch holding v (as SegmentAt would) and whether any point lies ahead:
  // the first point past v also ends a stretch, so the stretch is always known by then.
  int segment = -1;
  bool ahead = false;
  for (size_t i = 1; i < mPoints.size(); ++i) {
    if (segment < 0 && v <= mPoints[i].mV) segment = static_cast<int>(i) - 1;
    if (mPoints[i].mV > v) {
      ahead = true;
      break;
    }
  }
  // A v exactly on the last point also counts as past the end, and mIsFound keeps the caller's
  // value.
  if (!ahead) return;
  inInfo.mIsFound = true;
  // The three lateral positions share one stretch of the line.
  const Vector2 uvs[3] = {SmoothedUVIn(segment, 0.0f, v), SmoothedUVIn(segment, -1.0f, v),
                          SmoothedUVIn(segment, 1.0f, v)};
  if (!mSmoothCollider) {
    inInfo.mOutCenter = inInfo.mOutLeft = inInfo.mOutRight = Vector3::zero();
    return;
  }
  Vector3 pos[3];
  mSmoothCollider->GetCatmullSurfacePositions(uvs, pos);
  inInfo.mOutCenter = pos[0];
  inInfo.mOutLeft = pos[1];
  inInfo.mOutRight = pos[2];
}

void TrackLine::UpdateDistance() {
  float total = 0.0f;
  float v = 0.0f;
  // A hundred chords of 0.01 cover V from 0 to 1 at U 0.5. A length of 200 gives a ratio of 0.005;
  // a zero length gives 0, so GetInfo then does not advance.
  for (int k = 0; k < 100; ++k) {
    total += Vector3::Distance(GetPos(0.5f, v), GetPos(0.5f, v + 0.01f));
    v += 0.01f;
  }
  mDistance = total;
  mVDistanceRatio = total > 0.0f ? 1.0f / total : 0.0f;
}

void TrackLine::ListenForColChange() {
  // Repeated calls subscribe once, and a call made before the collider is set can be made again
  // later.
  if (mIsListeningForColChange || !mSmoothCollider) return;
  mSmoothCollider->HandleMeshChanged.Add(this, &TrackLine::UpdateDistance);
  mIsListeningForColChange = true;
}

}  // namespace frostwake
