/*
 * Builds a grid surface stretched between two rail splines from a profile spline. RefreshIfChanged
 * polls the splines and calls Build, which collects rail and profile samples either from the
 * splines themselves or from the polylines they carry. Sweep then blends two placed copies of the
 * profile for each row and hands the vertices to VoMeshSweep::AssembleGrid. Rows pair outside
 * sample i with inside sample i, so both rails need equal counts at every stage.
 */
#include "game/track/VoMeshBirail.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "game/track/VoLine.h"
#include "game/track/VoSpline.h"
#include "game/track/VoSplineUtil.h"

namespace frostwake {

using namespace fw;

namespace {
// Passed on when the profile is sampled; the rails take their samples from
// GetUserDefinedRailPointsAndRotations instead.
constexpr int kSplineResolution = 50;
}

// Places the profile point in each rail's frame and blends from outside to inside by column. With
// 5 columns, index 1 gives t = 1 / 4 = 0.25, a quarter of the way to the inside rail. A single
// column gives t = 0, which is the outside position.
Vector3 VoMeshBirail::GetPos(int inProfileIndex, int inProfileCount, const Vector3& inInsidePoint,
                             const Vector3& inOutsidePoint, const Quaternion& inInsideRotation,
                             const Quaternion& inOutsideRotation, const Vector3& inInsideProfilePoint,
                             const Vector3& inOutsideProfilePoint) const {
  float t = inProfileCount > 1 ? static_cast<float>(inProfileIndex) / static_cast<float>(inProfileCount - 1) : 0.0f;
  Vector3 a = inOutsidePoint + inOutsideRotation * inOutsideProfilePoint;
  Vector3 b = inInsidePoint + inInsideRotation * inInsideProfilePoint;
  return Vector3::LerpUnclamped(a, b, t);
}

// Averages the two rails' control point distances and spaces the rows evenly over that average, so
// one segment and one t serve both rails in each row. With outside distances 0, 10, 30 and inside
// 0, 6, 18 the average is 0, 8, 24; for 4 rows, row 2 aims at 16, which is segment 1 at t = (16 -
// 8) / 16 = 0.5.
void VoMeshBirail::GetUserDefinedRailPointsAndRotations(std::vector<Vector3>& outOutsidePoints,
                                                        std::vector<Vector3>& outInsidePoints,
                                                        std::vector<Quaternion>& outOutsideRotations,
                                                        std::vector<Quaternion>& outInsideRotations) const {
  outOutsidePoints.clear();
  outInsidePoints.clear();
  outOutsideRotations.clear();
  outInsideRotations.clear();
  const VoSpline* outside = mOutsideSpline.get();
  const VoSpline* inside = mInsideSpline.get();
  // The outputs were cleared above, so rails that cannot be paired give four empty arrays rather
  // than old samples.
  if (!outside || !inside || outside->mPoints.size() != inside->mPoints.size() || outside->mPoints.size() < 2) return;
  const int rows = mRows;
  std::vector<float> outsideDis, insideDis;
  VoSplineUtil::GetSplinePointDistances(*outside, outsideDis);
  VoSplineUtil::GetSplinePointDistances(*inside, insideDis);
  const int n = static_cast<int>(outsideDis.size());
  std::vector<float> avg(n);
  for (int k = 0; k < n; ++k) avg[k] = (outsideDis[k] + insideDis[k]) * 0.5f;
  const float total = avg.back();

  outOutsidePoints.reserve(rows);
  outInsidePoints.reserve(rows);
  outOutsideRotations.reserve(rows);
  outInsideRotations.reserve(rows);
  int segment = 0;
  float t = 0.0f;
  int k = 0;  // targets grow with the row, so the segment search resumes where it stopped
  for (int i = 0; i < rows; ++i) {
    // The last row sits exactly on the last control points: rounding must not push its target past
    // the end, which would repeat the previous row and leave a zero-height strip in the grid.
    float d = i == rows - 1 ? total : total / static_cast<float>(rows - 1) * static_cast<float>(i);
    while (k < n - 1 && !(d <= avg[k + 1])) ++k;
    // If the search ran past the last control point, segment and t keep the previous row's values,
    // because no segment starts at the last point.
    if (k < n - 1) {
      segment = k;
      float span = avg[k + 1] - avg[k];
      // Control points that coincide on both rails give a span of 0; t = 0 avoids the division.
      t = span > 0.0f ? (d - avg[k]) / span : 0.0f;
    }
    for (int side = 0; side < 2; ++side) {
      const VoSpline& rail = side == 0 ? *outside : *inside;
      VoSplineUtil::HandlePositions h = VoSplineUtil::GetHandlePositions(rail, segment);
      Vector3 point = VoSplineUtil::GetPoint(h, t);
      // The up vector is asked for at the same segment and t as the point, so the frame belongs to
      // that exact spot on the rail.
      Quaternion rot = VoSplineUtil::GetRotation(h, t, VoSplineUtil::GetCatmullUp(rail, segment, t));
      (side == 0 ? outOutsidePoints : outInsidePoints).push_back(point);
      (side == 0 ? outOutsideRotations : outInsideRotations).push_back(rot);
    }
  }
}

// Makes one row of vertices per rail sample and one column per profile point, in the row-major
// order AssembleGrid indexes. Empty but matching rail arrays are accepted and leave an empty mesh.
bool VoMeshBirail::Sweep(const std::vector<Vector3>& inOutsidePoints, const std::vector<Vector3>& inInsidePoints,
                         const std::vector<Quaternion>& inOutsideRotations,
                         const std::vector<Quaternion>& inInsideRotations, const std::vector<Vector3>& inProfilePoints,
                         const Vector3& inProfileAnchor, Mesh& outMesh) {
  const size_t rows = inInsidePoints.size();
  const size_t cols = inProfilePoints.size();
  if (inOutsidePoints.size() != rows || inOutsideRotations.size() != rows || inInsideRotations.size() != rows)
    return false;
  std::vector<Vector3> verts;
  verts.reserve(rows * cols);
  if (cols > 0) {
    // dFirst moves the first profile point onto the anchor for the outside copy, dLast the last
    // one for the inside copy. With the anchor at the origin and profile x running from -1 to 1,
    // the offsets are +1 and -1: column 0 sits on the outside rail, the last column on the inside
    // rail, and a middle point at x = 0 blends its +1 and -1 placements halfway.
    const Vector3 dFirst = inProfileAnchor - inProfilePoints.front();
    const Vector3 dLast = inProfileAnchor - inProfilePoints.back();
    // A single column divides by 1, keeping t at 0 instead of computing 0 / 0.
    const float last = cols > 1 ? static_cast<float>(cols - 1) : 1.0f;
    for (size_t i = 0; i < rows; ++i) {
      for (size_t j = 0; j < cols; ++j) {
        float t = static_cast<float>(j) / last;
        Vector3 a = inOutsidePoints[i] + inOutsideRotations[i] * (inProfilePoints[j] + dFirst);
        Vector3 b = inInsidePoints[i] + inInsideRotations[i] * (inProfilePoints[j] + dLast);
        verts.push_back(Vector3::LerpUnclamped(a, b, t));
      }
    }
  }
  // The outside rail supplies the path, so v is measured along it for the inside edge too.
  VoMeshSweep::AssembleGrid(std::move(verts), static_cast<int>(rows), static_cast<int>(cols), inOutsidePoints, outMesh);
  return true;
}

void VoMeshBirail::Build() {
  VoSpline* inside = mInsideSpline.get();
  VoSpline* outside = mOutsideSpline.get();
  VoSpline* profile = mProfileSpline.get();
  if (!inside || !outside || !profile) return;
  // Checked in both modes, even though kLinePoints takes its samples from the lines and compares
  // their counts separately below.
  if (inside->mPoints.size() != outside->mPoints.size() || inside->mPoints.size() < 2) return;

  std::vector<Vector3> profilePoints, outsidePoints, insidePoints;
  std::vector<Quaternion> profileRots, outsideRots, insideRots;
  if (mType == Type::kUserDefined) {
    VoSplineUtil::GetPointsAndRotations(*profile, mColums, profilePoints, profileRots, kSplineResolution);
    GetUserDefinedRailPointsAndRotations(outsidePoints, insidePoints, outsideRots, insideRots);
  } else if (mType == Type::kLinePoints) {
    VoLine* insideLine = inside->line();
    VoLine* outsideLine = outside->line();
    VoLine* profileLine = profile->line();
    if (!insideLine || !outsideLine || !profileLine) return;
    // The polylines can differ in length although the control points match, and each row needs a
    // sample from both.
    if (insideLine->mPoints.size() != outsideLine->mPoints.size()) return;
    // Lines carry rotations only when someone assigned them; a missing one counts as no turn.
    auto rotationsOf = [](const VoLine& line) {
      std::vector<Quaternion> r = line.mRotations;
      r.resize(line.mPoints.size(), Quaternion::identity());
      return r;
    };
    profilePoints = profileLine->mPoints;
    outsidePoints = outsideLine->mPoints;
    insidePoints = insideLine->mPoints;
    outsideRots = rotationsOf(*outsideLine);
    insideRots = rotationsOf(*insideLine);
  }
  // Fetched after the early returns, so splines that cannot be swept do not cause a mesh holder to
  // be added to the object.
  Mesh& mesh = VoMeshSweep::EnsureMesh(*gameObject());
  // The four rail arrays have equal sizes here: one loop fills them together, or the rotations
  // were resized to their points.
  Sweep(outsidePoints, insidePoints, outsideRots, insideRots, profilePoints, profile->transform().position(), mesh);
}

void VoMeshBirail::RefreshIfChanged() {
  bool changed = false;
  // Every spline is polled so each one's flags are cleared.
  for (VoSpline* s : {mInsideSpline.get(), mOutsideSpline.get(), mProfileSpline.get()})
    if (s && s->isChanged()) changed = true;
  // Adds to the flag rather than replacing it, so a rebuild requested through the field survives a
  // poll that finds no change.
  if (changed) mIsRebuild = true;
  if (!mIsRebuild) return;
  if (mRows <= 2) mRows = 3;
  if (mColums <= 2) mColums = 3;
  // Cleared before Build, so a Build that returns early is not retried until a spline changes or
  // the flag is set again.
  mIsRebuild = false;
  Build();
}

}  // namespace frostwake
