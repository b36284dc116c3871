/*
 * Pins down VoSpline, its control points and the VoSplineUtil maths with curves whose answers can
 * be worked out by hand. Points added to a spline own a root and two handle objects; the util
 * functions read four positions from a pair of neighbouring points and evaluate a cubic Bezier, or
 * resample the whole curve at even distances. The later tests move root or handle objects directly
 * and then call UpdateMovement, which has to run before the handles follow or isChanged reports
 * the move.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/track/VoSpline.h"
#include "game/track/VoSplineUtil.h"

namespace frostwake {
namespace {

using fw::Quaternion;
using fw::Vector2;
using fw::Vector3;
using H = VoSplineUtil::HandlePositions;

class VoSplineTest : public ::testing::Test {
 protected:
  // Objects are created without naming a world, so one has to be current before MakeSpline runs.
  // TearDown resets the pointer because mWorld is destroyed with the fixture straight afterwards.
  void SetUp() override { fw::World::SetCurrent(&mWorld); }
  void TearDown() override { fw::World::SetCurrent(nullptr); }

  VoSpline* MakeSpline() { return fw::GameObject::Create("Spline")->AddComponent<VoSpline>(); }
  // Straight along +z from 0 to inLength * (inPoints - 1), handles a third of the way, so t maps to
  // distance linearly.
  VoSpline* MakeStraight(int inPoints, float inLength) {
    // With inLength 10 the first segment has control values z = 0, 3.33, 6.67 and 10. Evenly
    // spaced control values reduce the cubic to z = 10t, so t = 0.5 lies at exactly half the
    // distance.
    VoSpline* s = MakeSpline();
    for (int i = 0; i < inPoints; ++i)
      s->AddPoint(Vector3(0, 0, inLength * static_cast<float>(i)), Quaternion::identity(), inLength / 3.0f);
    return s;
  }

  fw::World mWorld;
};

TEST_F(VoSplineTest, BezierEndsAndTangent) {
  // An arch with both handles 3 above its ends. At t = 0.5 the weights are 1/8, 3/8, 3/8, 1/8, so
  // x = 6 * 3/8 + 6 * 1/8 = 3 and y = 3 * 6/8 = 2.25.
  H h{Vector3(0, 0, 0), Vector3(0, 3, 0), Vector3(6, 3, 0), Vector3(6, 0, 0)};
  EXPECT_EQ(VoSplineUtil::GetPoint(h, 0.0f), h[0]);
  EXPECT_EQ(VoSplineUtil::GetPoint(h, 1.0f), h[3]);
  EXPECT_EQ(VoSplineUtil::GetPoint(h, 0.5f), Vector3(3, 2.25f, 0));
  EXPECT_EQ(VoSplineUtil::GetTangent(h, 0.0f), Vector3(0, 1, 0));  // towards H1
  EXPECT_EQ(VoSplineUtil::GetTangent(h, 0.5f), Vector3(1, 0, 0));
  // Normal: the part of the up hint across the tangent.
  EXPECT_EQ(VoSplineUtil::GetNormal(h, 0.5f, Vector3(1, 1, 0)), Vector3(0, 1, 0));
  // The rotation's forward is the unit tangent and its up is the normal, so at the top of the arch
  // it looks along +x while staying upright.
  Quaternion r = VoSplineUtil::GetRotation(h, 0.5f, Vector3::up());
  EXPECT_EQ(r * Vector3::forward(), Vector3(1, 0, 0));
  EXPECT_EQ(r * Vector3::up(), Vector3(0, 1, 0));

  std::vector<Vector3> pts = VoSplineUtil::GetPoints(h, 5);
  ASSERT_EQ(pts.size(), 5u);
  EXPECT_EQ(pts.front(), h[0]);
  EXPECT_EQ(pts.back(), h[3]);
}

TEST_F(VoSplineTest, CatmullRomPassesThroughTheMiddlePoints) {
  Vector2 p0(0, 0), p1(1, 2), p2(3, 1), p3(4, 5);
  EXPECT_EQ(VoSplineUtil::GetCatmullRom(0.0f, p0, p1, p2, p3), p1);
  EXPECT_EQ(VoSplineUtil::GetCatmullRom(1.0f, p0, p1, p2, p3), p2);
  Vector3 q0(0, 0, 0), q1(1, 0, 0), q2(2, 0, 0), q3(3, 0, 0);
  EXPECT_EQ(VoSplineUtil::GetCatmullRom(0.25f, q0, q1, q2, q3), Vector3(1.25f, 0, 0));  // even points: linear
}

TEST_F(VoSplineTest, CatmullUpClampsItsNeighbours) {
  VoSpline* s = MakeSpline();
  s->AddPoint(Vector3(0, 0, 0), Quaternion::Euler(0, 0, 0), 1.0f);
  s->AddPoint(Vector3(0, 0, 10), Quaternion::Euler(0, 0, 90), 1.0f);
  s->AddPoint(Vector3(0, 0, 20), Quaternion::Euler(0, 0, 0), 1.0f);
  // A quarter roll about z, the direction of travel, puts this up at right angles to the up of
  // points 0 and 2, so picking the wrong point cannot pass.
  Vector3 up1 = Quaternion::Euler(0, 0, 90) * Vector3::up();
  // At the start of segment 0 the up is point 0's; the last index evaluates the last segment (1).
  EXPECT_EQ(VoSplineUtil::GetCatmullUp(*s, 0, 0.0f), Vector3::up());
  EXPECT_EQ(VoSplineUtil::GetCatmullUp(*s, 0, 1.0f), up1);
  EXPECT_EQ(VoSplineUtil::GetCatmullUp(*s, 2, 0.0f), up1);
  EXPECT_EQ(VoSplineUtil::GetCatmullUp(*s, 2, 1.0f), Vector3::up());
}

TEST_F(VoSplineTest, ResamplingIsEvenByArcLength) {
  VoSpline* s = MakeSpline();
  // An L-shaped curve: arc-length sampling must not bunch where t runs slowly.
  s->AddPoint(Vector3(0, 0, 0), Quaternion::identity(), 2.0f);
  // All points lie on the z axis, so arc length equals z. The unequal handles give control values
  // 0, 2, 18, 30 and then 30, 42, 49, 50, which makes speed vary with t; stepping evenly in t
  // would space the samples unevenly.
  s->AddPoint(Vector3(0, 0, 30), Quaternion::identity(), 12.0f);
  s->AddPoint(Vector3(0, 0, 50), Quaternion::identity(), 1.0f);
  std::vector<Vector3> pts;
  std::vector<Quaternion> rots;
  VoSplineUtil::GetPointsAndRotations(*s, 11, pts, rots, 50);
  ASSERT_EQ(pts.size(), 11u);
  ASSERT_EQ(rots.size(), 11u);
  EXPECT_EQ(pts.front(), Vector3(0, 0, 0));
  EXPECT_EQ(pts.back(), Vector3(0, 0, 50));
  // Eleven samples over a length of 50 leave ten gaps of 5. The tolerance allows for the arc
  // length being approximated.
  for (int i = 1; i < 11; ++i) {
    EXPECT_NEAR(pts[i].z - pts[i - 1].z, 5.0f, 0.05f) << i;
    EXPECT_EQ(rots[i] * Vector3::forward(), Vector3(0, 0, 1));
  }
}

TEST_F(VoSplineTest, ResamplingWithOneStepGivesThreeSamples) {
  VoSpline* s = MakeStraight(3, 10.0f);
  std::vector<Vector3> pts;
  std::vector<Quaternion> rots;
  // A request for one sample still yields start, middle and end: 0, 10 and 20 on this 20 long
  // line.
  VoSplineUtil::GetPointsAndRotations(*s, 1, pts, rots, 50);
  ASSERT_EQ(pts.size(), 3u);
  EXPECT_EQ(pts[0], Vector3(0, 0, 0));
  EXPECT_NEAR(pts[1].z, 10.0f, 1e-3f);
  EXPECT_EQ(pts[2], Vector3(0, 0, 20));
}

TEST_F(VoSplineTest, ResamplingWithoutSegmentsLeavesZeros) {
  VoSpline* s = MakeStraight(1, 10.0f);
  // The stale element shows that the output is reset and not appended to: one point forms no
  // segment, yet four zero positions come back.
  std::vector<Vector3> pts{Vector3(1, 1, 1)};
  std::vector<Quaternion> rots;
  VoSplineUtil::GetPointsAndRotations(*s, 4, pts, rots, 50);
  ASSERT_EQ(pts.size(), 4u);
  for (const Vector3& p : pts) EXPECT_EQ(p, Vector3::zero());
}

TEST_F(VoSplineTest, ResamplingADegenerateSplineGivesNoNaN) {
  VoSpline* s = MakeSpline();
  // Coinciding points with zero-length handles give a total length of 0, so any division by that
  // length must be guarded. A NaN would fail the comparison below, as it equals nothing.
  s->AddPoint(Vector3(1, 2, 3), Quaternion::identity(), 0.0f);
  s->AddPoint(Vector3(1, 2, 3), Quaternion::identity(), 0.0f);
  std::vector<Vector3> pts;
  std::vector<Quaternion> rots;
  VoSplineUtil::GetPointsAndRotations(*s, 3, pts, rots, 10);
  for (const Vector3& p : pts) EXPECT_EQ(p, Vector3(1, 2, 3));
}

TEST_F(VoSplineTest, PointDistancesAccumulateSegmentLengths) {
  VoSpline* s = MakeStraight(3, 10.0f);
  // Entry i is the length of all segments before point i, so the first is 0 and the last is the
  // whole length.
  std::vector<float> d;
  VoSplineUtil::GetSplinePointDistances(*s, d);
  ASSERT_EQ(d.size(), 3u);
  EXPECT_FLOAT_EQ(d[0], 0.0f);
  EXPECT_NEAR(d[1], 10.0f, 1e-3f);
  EXPECT_NEAR(d[2], 20.0f, 1e-3f);
}

TEST_F(VoSplineTest, ControlPointObjectsAndLockedHandles) {
  VoSpline* s = MakeSpline();
  // A yaw of 90 degrees turns forward to +x. Handle 0 goes 2 behind the root, 5 - 2 = 3, and
  // handle 1 goes 2 ahead, 5 + 2 = 7.
  VoSplinePoint& p = s->AddPoint(Vector3(5, 0, 0), Quaternion::Euler(0, 90, 0), 2.0f);
  ASSERT_NE(p.mRoot, nullptr);
  EXPECT_EQ(p.mRoot->name(), "Root");
  EXPECT_EQ(p.mRoot->parent()->name(), "Point");
  EXPECT_EQ(p.mRoot->parent()->parent(), s->gameObject());
  EXPECT_EQ(p.handle0Position(), Vector3(3, 0, 0));
  EXPECT_EQ(p.handle1Position(), Vector3(7, 0, 0));
  EXPECT_TRUE(p.isHandlesLocked());

  // Handles that are not collinear: locking puts handle 1 opposite handle 0, keeping its distance.
  p.mHandle0->transform().SetPosition(Vector3(5, 2, 0));
  // Handle 1 is offset (3, 0, 4) from the root, a distance of 5. Handle 0 lies straight above, so
  // locking sends handle 1 to 5 below.
  p.mHandle1->transform().SetPosition(Vector3(8, 0, 4));
  p.LockHandles();
  EXPECT_EQ(p.handle0Position(), Vector3(5, 2, 0));
  EXPECT_EQ(p.handle1Position(), Vector3(5, -5, 0));
}

TEST_F(VoSplineTest, MovementKeepsHandlesAndReportsChangeOnce) {
  VoSpline* s = MakeSpline();
  VoSplinePoint& p = s->AddPoint(Vector3(0, 0, 0), Quaternion::identity(), 1.0f);
  p.UpdateMovement();
  EXPECT_FALSE(s->isChanged());

  p.mRoot->transform().SetPosition(Vector3(0, 3, 0));
  p.UpdateMovement();
  EXPECT_EQ(p.handle0Position(), Vector3(0, 3, -1));
  EXPECT_EQ(p.handle1Position(), Vector3(0, 3, 1));
  EXPECT_TRUE(s->isChanged());
  // Reading isChanged also clears it, so a caller that needs the answer twice must store it.
  EXPECT_FALSE(s->isChanged());

  // Dragging a locked handle swings the other one round.
  p.mHandle0->transform().SetPosition(Vector3(-2, 3, 0));
  // Handle 0 is now 2 to the left of the root. Handle 1 swings to the right but keeps its own
  // distance of 1, while the stored lock distance for handle 0 becomes 2.
  p.UpdateMovement();
  EXPECT_EQ(p.handle1Position(), Vector3(1, 3, 0));
  EXPECT_FLOAT_EQ(p.mHandle0LockDis, 2.0f);
  EXPECT_TRUE(s->isChanged());

  // Unlocked, a root move carries the handles along by the same offset.
  p.UnlockHandles();
  p.mRoot->transform().SetPosition(Vector3(0, 4, 0));
  p.UpdateMovement();
  EXPECT_EQ(p.handle0Position(), Vector3(-2, 4, 0));
  EXPECT_EQ(p.handle1Position(), Vector3(1, 4, 0));
}

TEST_F(VoSplineTest, ChangedFlagsAreAllClearedByOneRead) {
  VoSpline* s = MakeStraight(3, 10.0f);
  s->mPoints[0].SetIsChanged(true);
  // Two points are flagged so that a read stopping at the first set flag would leave this one
  // behind and report the same edit again.
  s->mPoints[2].SetIsChanged(true);
  EXPECT_TRUE(s->isChanged());
  EXPECT_FALSE(s->mPoints[2].mIsChanged);
  EXPECT_FALSE(s->isChanged());
}

TEST_F(VoSplineTest, AuthoredHandlesAreKeptAsGiven) {
  VoSpline* s = MakeSpline();
  // Passing handle positions instead of a length leaves the point unlocked; these two are not
  // opposite each other, and locking would move handle 1.
  s->AddPoint(Vector3(0, 0, 0), Quaternion::identity(), Vector3(0, 0, -1), Vector3(3, 0, 3));
  s->AddPoint(Vector3(10, 0, 10), Quaternion::identity(), Vector3(10, 0, 5), Vector3(10, 0, 12));
  const VoSplinePoint& p = s->mPoints[0];
  EXPECT_FALSE(p.isHandlesLocked());
  EXPECT_EQ(p.handle1Position(), Vector3(3, 0, 3));
  // Segment 0 uses handle 1 of its first point and handle 0 of its second, the two that face each
  // other.
  H h = VoSplineUtil::GetHandlePositions(*s, 0);
  EXPECT_EQ(h[1], Vector3(3, 0, 3));
  EXPECT_EQ(h[2], Vector3(10, 0, 5));
  // Unchanged by an edit-time sync that sees no movement.
  s->mPoints[0].UpdateMovement();
  EXPECT_FALSE(s->isChanged());
}

TEST_F(VoSplineTest, UpdateForwardTurnsTheRootAlongTheCurve) {
  VoSpline* s = MakeSpline();
  VoSplinePoint& p = s->AddPoint(Vector3(0, 0, 0), Quaternion::identity(), 1.0f);
  p.UnlockHandles();
  p.mHandle1->transform().SetPosition(Vector3(1, 0, 0));
  p.UpdateForward(false);
  EXPECT_EQ(p.rootRotation() * Vector3::forward(), Vector3(1, 0, 0));
  // Had handle 0 turned with the root in the previous call, it would be at (-1, 0, 0) and this
  // forward would be +x, so the result also shows that UpdateForward leaves the handles in place.
  p.UpdateForward(true);  // away from handle 0 at (0,0,-1)
  EXPECT_EQ(p.rootRotation() * Vector3::forward(), Vector3(0, 0, 1));
}

}  // namespace
}  // namespace frostwake
