/*
 * Checks the path geometry on a hand-made cross-line, with no track or vehicle. CrossLine feeds
 * three points and a lane to Info::Update, and Measure passes the result to GetPathPosition, so
 * expected values can be worked out on the x axis alone.
 */
#include <gtest/gtest.h>

#include "game/ai/VehicleAIPath.h"

using namespace frostwake;
using fw::Vector3;

namespace {

// A straight cross-line along x: centre at the origin, edges 4 units either side.
VehicleAIPath::Info CrossLine(float lane = 0.0f, float halfLeft = 4.0f, float halfRight = 4.0f) {
  TrackLine::Info answer;
  answer.mOutCenter = {0, 0, 0};
  answer.mOutLeft = {-halfLeft, 0, 0};
  answer.mOutRight = {halfRight, 0, 0};
  VehicleAIPath::Info info;
  info.Update(answer, lane);
  return info;
}

// The measured point lies 10 units short of the line. With right as its normal, the plane through
// that point is x = constant, so it cuts the line at the given x.
VehicleAIPath::Position Measure(const VehicleAIPath::Info& info, float x, float offset) {
  VehicleAIPath::Position p;
  VehicleAIPath::GetPathPosition(p, info, {x, 0, -10}, Vector3::right(), offset);
  return p;
}

}  // namespace

TEST(VehicleAIPath, LookAheadGrowsWithSpeedBetween150And300) {
  // 225 is halfway from 150 to 300 and gives halfway from 20 to 40; speeds outside the range get
  // the nearer end.
  EXPECT_FLOAT_EQ(VehicleAIPath::LookAhead(225), 30);
  EXPECT_FLOAT_EQ(VehicleAIPath::LookAhead(100), 20);
  EXPECT_FLOAT_EQ(VehicleAIPath::LookAhead(400), 40);
}

TEST(VehicleAIPath, LanePointStaysStrictlyInsideTheEdges) {
  VehicleAIPath::Info info = CrossLine(1.0f);
  // A full lane of 1 lands at 4 * 0.999 = 3.996, leaving 0.004 to the right edge and 7.996 to the
  // left.
  EXPECT_NEAR(info.mCenterPos.x, 3.996f, 1e-4f);
  EXPECT_GT(info.mRightDis, 0.0f);
  EXPECT_NEAR(info.mLeftDis, 7.996f, 1e-4f);
  EXPECT_EQ(info.mLeftDir, Vector3::left());
  VehicleAIPath::Info half = CrossLine(-0.5f);
  EXPECT_NEAR(half.mCenterPos.x, -2.0f, 1e-5f);
  EXPECT_EQ(half.mCenterPosNoOffset, Vector3::zero());
}

TEST(VehicleAIPath, SidePositionsWithOffsets) {
  VehicleAIPath::Info info = CrossLine();
  struct Case {
    float x, offset;
    bool right;
    float dis, posX;
  };
  // Each posX is x + offset held within -4 to 4, and dis is its absolute value: -3 + 5 = 2 is
  // right of the centre, -3 - 3 = -6 stops at -4.
  const Case cases[] = {
      {-3, 0, false, 3, -3},  // plain measurement
      {-3, 2, false, 1, -1},  // shifted back towards the centre
      {-3, 5, true, 2, 2},    // the shift crosses the centre
      {-3, -0.5f, false, 3.5f, -3.5f},
      {2, 1, true, 3, 3},
      {2, -3, false, 1, -1},
      {6, 0, true, 4, 4},      // beyond the right edge: clamped onto it
      {-3, -3, false, 4, -4},  // pushed past the left edge
  };
  for (const Case& c : cases) {
    VehicleAIPath::Position p = Measure(info, c.x, c.offset);
    EXPECT_EQ(p.mIsRightOfCenter, c.right) << c.x << " " << c.offset;
    EXPECT_NEAR(p.mDisToCenter, c.dis, 1e-4f) << c.x << " " << c.offset;
    EXPECT_NEAR(p.mPos.x, c.posX, 1e-4f) << c.x << " " << c.offset;
  }
}

TEST(VehicleAIPath, ReMeasuredLeftAfterRightAndParallelHeadingKeepsOldSide) {
  VehicleAIPath::Info info = CrossLine();
  // One Position is reused for all three calls, because the last check depends on what the second
  // left in it.
  VehicleAIPath::Position p;
  VehicleAIPath::GetPathPosition(p, info, {1, 0, -5}, Vector3::right(), 0);
  EXPECT_TRUE(p.mIsRightOfCenter);
  VehicleAIPath::GetPathPosition(p, info, {-1, 0, -5}, Vector3::right(), 0);
  EXPECT_FALSE(p.mIsRightOfCenter);
  // Heading along the cross-line: its plane meets neither ray; side and point stay.
  VehicleAIPath::GetPathPosition(p, info, {0, 0, -5}, Vector3::forward(), 0);
  EXPECT_FALSE(p.mIsRightOfCenter);
  EXPECT_NEAR(p.mPos.x, -1.0f, 1e-5f);
  // Unlike side and point, the distance is not kept from the call before, so a value of zero or
  // less marks the miss.
  EXPECT_LE(p.mDisToCenter, 0.0f);
}
