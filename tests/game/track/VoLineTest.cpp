/*
 * Checks a polyline, a marker that travels along it and a mover that drives the marker over time.
 * The line turns its points into running distances, and lookups by position or distance rest on
 * those. The marker keeps a distance along the line and derives its index, position, direction and
 * orientation from it. The mover's step turns velocity and time into such a translation, then
 * loops, holds or stops at the ends. Most cases use one L-shaped line of length 20, so the
 * expected numbers can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "game/track/VoLine.h"
#include "game/track/VoLinePoint.h"
#include "game/track/VoLinePointMover.h"

namespace frostwake {
namespace {

using fw::Quaternion;
using fw::Vector3;

// Makes a world current for each test and withdraws it before the member is destroyed. It does not
// clear the captured log, so a test that reads the log has to do that itself.
class VoLineTest : public ::testing::Test {
 protected:
  void SetUp() override { fw::World::SetCurrent(&mWorld); }
  void TearDown() override { fw::World::SetCurrent(nullptr); }

  // (0,0,0) -> (10,0,0) -> (10,0,10): length 20, a corner at distance 10.
  VoLine* MakeLine() {
    VoLine* line = fw::GameObject::Create("Line")->AddComponent<VoLine>();
    line->SetPoints({Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(10, 0, 10)});
    return line;
  }

  fw::World mWorld;
};

// Each distance is the running total up to its point: 0, then 5 for the 3-4-5 step, then 5 + 2 =
// 7, which is also the line's length. Clearing the points brings the length back to 0.
TEST_F(VoLineTest, NewLineIsOneUnitAndDistancesFollowPoints) {
  VoLine* line = fw::GameObject::Create("Line")->AddComponent<VoLine>();
  ASSERT_EQ(line->points().size(), 2u);
  EXPECT_FLOAT_EQ(line->distance(), 1.0f);
  line->SetPoints({Vector3(0, 0, 0), Vector3(3, 4, 0), Vector3(3, 4, 2)});
  ASSERT_EQ(line->distances().size(), 3u);
  EXPECT_FLOAT_EQ(line->distances()[0], 0.0f);
  EXPECT_FLOAT_EQ(line->distances()[1], 5.0f);
  EXPECT_FLOAT_EQ(line->distance(), 7.0f);
  line->Clear();
  EXPECT_TRUE(line->points().empty());
  EXPECT_FLOAT_EQ(line->distance(), 0.0f);
}

TEST_F(VoLineTest, ClosestPointMeasuresAlongTheNearestSegment) {
  VoLine* line = MakeLine();
  float d = -1.0f;
  // Nearest the last point: measured along the last segment only.
  Vector3 p = VoLine::GetClosestPoint(*line, Vector3(11, 0, 9), d);
  EXPECT_EQ(p, Vector3(10, 0, 9));
  // The first segment's 10 plus 9 along the second.
  EXPECT_FLOAT_EQ(d, 19.0f);
  // Nearest the first point.
  p = VoLine::GetClosestPoint(*line, Vector3(2, 3, 0), d);
  EXPECT_EQ(p, Vector3(2, 0, 0));
  EXPECT_FLOAT_EQ(d, 2.0f);
  // Nearest the corner, closer to the second segment.
  p = VoLine::GetClosestPoint(*line, Vector3(11, 0, 2), d);
  EXPECT_EQ(p, Vector3(10, 0, 2));
  // The query is 1 away from the second segment but about 2.24 from the first, whose nearest spot
  // is the corner. The second wins, giving 10 + 2 = 12.
  EXPECT_FLOAT_EQ(d, 12.0f);
}

// One rotation belongs to each point. Unsmoothed, distance 5 gives the rotation of the point
// behind it; smoothed, the blend is the fraction of the segment covered, so 15 gives (15 - 10) /
// (20 - 10) = 0.5 between b and c. Past the end at 20 the answer is the identity in both modes.
TEST_F(VoLineTest, RotationAtDistance) {
  VoLine* line = MakeLine();
  Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 90, 0), c = Quaternion::Euler(0, 180, 0);
  line->SetRotations({a, b, c});
  EXPECT_EQ(line->GetRotation(5.0f), a);
  EXPECT_EQ(line->GetRotation(5.0f, true), Quaternion::Slerp(a, b, 0.5f));
  EXPECT_EQ(line->GetRotation(15.0f, true), Quaternion::Slerp(b, c, 0.5f));
  EXPECT_EQ(line->GetRotation(20.5f), Quaternion::identity());
  EXPECT_EQ(line->GetRotation(20.5f, true), Quaternion::identity());
  // A line whose rotations were never assigned answers the identity rather than reading past them.
  line->SetRotations({});
  EXPECT_EQ(line->GetRotation(5.0f), Quaternion::identity());
}

TEST_F(VoLineTest, PointTranslatesAndClampsAtBothEnds) {
  VoLine* line = MakeLine();
  VoLinePoint* point = VoLinePoint::Create("Marker", line);
  int moves = 0;
  point->HandleMove.Add([&] { ++moves; });

  point->TranslateAlongLine(10.0f);  // exactly on the corner
  EXPECT_EQ(point->index(), 1);
  EXPECT_EQ(point->pos(), Vector3(10, 0, 0));
  point->TranslateAlongLine(5.0f);
  EXPECT_EQ(point->pos(), Vector3(10, 0, 5));
  // 15 of 20.
  EXPECT_FLOAT_EQ(point->mPercent, 0.75f);
  EXPECT_EQ(point->dir(), Vector3(1, 0, 0));  // the segment arriving at point mIndex

  // Would reach 115 but stops at the line's length, 20. Later moves start from the clamped
  // distance, so no overshoot is carried along.
  point->TranslateAlongLine(100.0f);
  EXPECT_FLOAT_EQ(point->distance(), 20.0f);
  EXPECT_EQ(point->index(), 2);
  EXPECT_TRUE(point->isAtEnd());
  EXPECT_EQ(point->transform().position(), Vector3(10, 0, 10));

  point->TranslateAlongLine(-100.0f);
  EXPECT_FLOAT_EQ(point->distance(), 0.0f);
  EXPECT_EQ(point->index(), 0);
  EXPECT_TRUE(point->isAtStart());
  // Four translations so far and one event for each, the two clamped ones included.
  EXPECT_EQ(moves, 4);

  point->TranslatePercentOfLine(2.0f);  // clamped to the end
  EXPECT_TRUE(point->isAtEnd());
}

// The blended normal at the corner has a length of about 0.71, so a caller that needs a unit
// vector must normalise it.
TEST_F(VoLineTest, PointNormalBlendsNeighbouringSegments) {
  VoLine* line = MakeLine();
  VoLinePoint* point = VoLinePoint::Create("Marker", line);
  point->TranslateAlongLine(10.0f);  // index 1: between the x segment and the z segment
  Vector3 n = point->GetNormal(Vector3::up());
  // cross(x, up) = (0,0,1); cross(z, up) = (-1,0,0); their midpoint, not renormalised.
  EXPECT_EQ(n, Vector3(-0.5f, 0, 0.5f));
  point->TranslateAlongLine(100.0f);  // the last index uses the last segment twice
  EXPECT_EQ(point->GetNormal(Vector3::up()), Vector3(-1, 0, 0));
}

TEST_F(VoLineTest, PointOrientsToTheLine) {
  VoLine* line = MakeLine();
  Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 90, 0), c = Quaternion::Euler(0, 180, 0);
  line->SetRotations({a, b, c});
  VoLinePoint* point = VoLinePoint::Create("Marker", line);
  point->mIsOrientToLine = true;
  point->TranslateAlongLine(5.0f);
  EXPECT_EQ(point->transform().rotation(), a);
  point->mIsOrientSmoothed = true;
  // A move of zero keeps the distance at 5 but poses the object again, which brings the newly set
  // flag into effect.
  point->TranslateAlongLine(0.0f);
  EXPECT_EQ(point->transform().rotation(), Quaternion::Slerp(a, b, 0.5f));
}

TEST_F(VoLineTest, PointSharingTheLinesObjectLogsAnError) {
  // Captured messages outlast a test, and an older one could satisfy the check below.
  fw::LogCapture::Clear();
  fw::GameLoop loop(mWorld);
  VoLine* line = MakeLine();
  VoLinePoint* point = line->gameObject()->AddComponent<VoLinePoint>();
  point->mLine = line;
  point->mIsTransformTranslated = false;
  point->mPercent = 0.5f;
  loop.Frame(1.0f / 30.0f);
  EXPECT_TRUE(fw::LogCapture::Contains("VoLinePoint: a line point needs its own object"));
  // Half of the length 20, taken from mPercent during the frame although the error was logged.
  EXPECT_FLOAT_EQ(point->distance(), 10.0f);  // it carries on
}

// One step of 0.1 seconds from a start distance, so a velocity of 10 moves the point by 1 unit.
struct MoverCase {
  const char* name;
  VoLinePointMover::Repeat repeat;
  float vel;
  float startDistance;
  float expectDistance;
  int expectEnds;
};

class VoLinePointMoverTest : public VoLineTest, public ::testing::WithParamInterface<MoverCase> {};

TEST_P(VoLinePointMoverTest, StepAtTheEnd) {
  const MoverCase& c = GetParam();
  VoLine* line = MakeLine();
  VoLinePoint* point = VoLinePoint::Create("Marker", line);
  VoLinePointMover* mover = point->gameObject()->AddComponent<VoLinePointMover>();
  mover->mVel = c.vel;
  mover->mRepeat = c.repeat;
  int ends = 0;
  // Subscribed before the point is placed, so an end event raised by the placing move would be
  // counted too.
  mover->HandleEndOfLine.Add([&] { ++ends; });
  point->TranslateAlongLine(c.startDistance);
  mover->Step(0.1f);
  EXPECT_NEAR(point->distance(), c.expectDistance, 1e-4f);
  EXPECT_EQ(ends, c.expectEnds);
}

// Forward from 20, the loop restarts at 0 and covers 1 unit; backward from 0, it restarts at 20
// and ends at 19. Stop ignores the velocity and leaves the point at 5. The names become part of
// the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, VoLinePointMoverTest,
    ::testing::Values(MoverCase{"LoopForwardFromEnd", VoLinePointMover::Repeat::kLoop, 10.0f, 20.0f, 1.0f, 1},
                      MoverCase{"LoopBackwardFromStart", VoLinePointMover::Repeat::kLoop, -10.0f, 0.0f, 19.0f, 1},
                      MoverCase{"LoopMidLine", VoLinePointMover::Repeat::kLoop, 10.0f, 5.0f, 6.0f, 0},
                      MoverCase{"Stop", VoLinePointMover::Repeat::kStop, 10.0f, 5.0f, 5.0f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VoLineTest, HoldingMoverReportsOverageOnceThenStops) {
  VoLine* line = MakeLine();
  VoLinePoint* point = VoLinePoint::Create("Marker", line);
  VoLinePointMover* mover = point->gameObject()->AddComponent<VoLinePointMover>();
  mover->mVel = 10.0f;
  mover->mRepeat = VoLinePointMover::Repeat::kHold;
  std::vector<float> overages;
  mover->HandleEndOfLineWithOverage.Add([&](float o) { overages.push_back(o); });
  point->TranslateAlongLine(19.3f);
  mover->Step(0.1f);  // 19.3 + 1.0 overshoots by 0.3
  // The first step switched the mover to kStop, so this one neither moves the point nor reports
  // again.
  mover->Step(0.1f);
  ASSERT_EQ(overages.size(), 1u);
  EXPECT_NEAR(overages[0], 0.3f, 1e-4f);
  EXPECT_EQ(mover->mRepeat, VoLinePointMover::Repeat::kStop);
  EXPECT_FLOAT_EQ(point->distance(), 20.0f);
}

}  // namespace
}  // namespace frostwake
