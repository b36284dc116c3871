/*
 * Pins the results of the static helpers in VoUtil, VoMathFx and VoUtilTime against values worked
 * out by hand. Many cases pass plain numbers, strings or vectors and need no set-up. The two that
 * create GameObjects build a local World, make it current before the first Create and clear it at
 * the end. Float results are compared exactly where the arithmetic allows it and with a small
 * tolerance elsewhere.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/geometry/Mesh.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/util/VoMathFx.h"
#include "game/util/VoUtil.h"
#include "game/util/VoUtilTime.h"

namespace frostwake {
namespace {

using fw::Color;
using fw::Quaternion;
using fw::Vector2;
using fw::Vector3;

TEST(VoUtilTest, TextHelpers) {
  // Of the numbers tried, only 1, 2 and 3 get a suffix of their own; zero, negatives and 11 take
  // the common one.
  const std::pair<int, const char*> places[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"}, {4, "4th"},
                                                {11, "11th"}, {22, "22th"}, {0, "0th"}, {-1, "-1th"}};
  for (auto [place, text] : places) EXPECT_EQ(VoUtil::GetPlaceString(place), text);

  // Groups of three are counted from the right, and a length divisible by three must not gain a
  // leading comma: 123456 becomes 123,456.
  const std::pair<const char*, const char*> commas[] = {
      {"1234", "1,234"}, {"123456", "123,456"}, {"1234567", "1,234,567"}, {"12", "12"}, {"123", "123"}, {"", ""}};
  for (auto [in, out] : commas) EXPECT_EQ(VoUtil::GetComaSeperatedValue(in), out);

  // The second argument counts the characters kept from the decimal point on, the point included:
  // 2 keeps ".1", 1 keeps just the point, and 0 cuts in front of it. 3.0 prints without a point,
  // so there is nothing to cut.
  EXPECT_EQ(VoUtil::GetFloatString(3.14159f, 2), "3.1");
  EXPECT_EQ(VoUtil::GetFloatString(3.14159f, 1), "3.");
  EXPECT_EQ(VoUtil::GetFloatString(3.14159f, 0), "3");
  EXPECT_EQ(VoUtil::GetFloatString(3.14159f, 10), "3.14159");  // past the end: unchanged
  EXPECT_EQ(VoUtil::GetFloatString(3.0f, 2), "3");
  EXPECT_EQ(VoUtil::GetFloatString(0.5f, 3), "0.5");
}

TEST(VoUtilTest, MasksColoursAndCamera) {
  EXPECT_EQ(VoUtil::GetMask(0), 1);
  EXPECT_EQ(VoUtil::GetMask(9), 512);
  // Bit 31 is the sign bit of an int, so this mask is negative.
  EXPECT_EQ(VoUtil::GetMask(31), static_cast<int>(0x80000000u));
  // 33 & 31 is 1, and 1 << 1 is 2.
  EXPECT_EQ(VoUtil::GetMask(33), 2);  // only the low five bits count
  // The inverse takes a finished mask, not a bit number.
  EXPECT_EQ(VoUtil::GetMaskInverse(512), ~512);
  EXPECT_EQ(VoUtil::GetColor(255, 0, 51, 255), Color(1.0f, 0.0f, 0.2f, 1.0f));
  // Going from 16:9 to 4:3 must keep the visible width: 5 x 16/9 equals 6.67 x 4/3, so the size
  // grows by a third.
  EXPECT_FLOAT_EQ(VoUtil::GetOrthoCamSizeForConstantWidth(16.0f / 9.0f, 5.0f, 4.0f / 3.0f), 5.0f * 4.0f / 3.0f);

  // Three colours sit evenly at 0, 0.5 and 1, so 0.25 is half way from red to green. At 1.0 the
  // last colour must come back without reading beyond the list.
  const std::vector<Color> three = {Color::red(), Color::green(), Color::blue()};
  EXPECT_EQ(VoUtil::GetColor(three, 0.0f), Color::red());
  EXPECT_EQ(VoUtil::GetColor(three, 0.25f), Color(0.5f, 0.5f, 0.0f, 1.0f));
  EXPECT_EQ(VoUtil::GetColor(three, 0.5f), Color::green());
  EXPECT_EQ(VoUtil::GetColor(three, 1.0f), Color::blue());
  EXPECT_EQ(VoUtil::GetColor(three, -1.0f), Color::red());  // the blend clamps
}

TEST(VoUtilTest, EasingCurves) {
  EXPECT_FLOAT_EQ(VoMathFx::Bounce(1.0f), 0.0f);
  // 6.28 is about 0.0032 short of a full turn, so the curve starts slightly above zero rather than
  // at it.
  EXPECT_NEAR(VoMathFx::Bounce(0.0f), std::fabs(std::sin(6.28f)), 1e-6f);
  EXPECT_NEAR(VoMathFx::Bounce(0.0f), 0.0032f, 1e-4f);
  // Angles blend the short way round: 350 to 10 is 20 degrees upwards, and half of that gives 360,
  // which is not wrapped to 0. From 10 to 350 it runs downwards and gives 0.
  EXPECT_FLOAT_EQ(VoMathFx::Clerp(350.0f, 10.0f, 0.5f), 360.0f);
  EXPECT_FLOAT_EQ(VoMathFx::Clerp(10.0f, 350.0f, 0.5f), 0.0f);
  EXPECT_FLOAT_EQ(VoMathFx::Clerp(10.0f, 30.0f, 0.5f), 20.0f);
  // Each of the four curves must meet its end values, 2 at v = 0 and 4 at v = 1, whatever it does
  // in between.
  for (float v : {0.0f, 1.0f}) {
    EXPECT_NEAR(VoMathFx::Hermite(2.0f, 4.0f, v), 2.0f + 2.0f * v, 1e-6f);
    EXPECT_NEAR(VoMathFx::Sinerp(2.0f, 4.0f, v), 2.0f + 2.0f * v, 1e-6f);
    EXPECT_NEAR(VoMathFx::Coserp(2.0f, 4.0f, v), 2.0f + 2.0f * v, 1e-6f);
    EXPECT_NEAR(VoMathFx::Berp(2.0f, 4.0f, v), 2.0f + 2.0f * v, 1e-6f);
  }
  EXPECT_GT(VoMathFx::Berp(0.0f, 1.0f, 0.6f), 1.0f);  // overshoots
  // The value comes first, then its range: 5 in 0..10 is t = 0.5, and 3t^2 - 2t^3 is 0.5. Beyond
  // the range the result stays at 1.
  EXPECT_FLOAT_EQ(VoMathFx::SmoothStep(5.0f, 0.0f, 10.0f), 0.5f);
  EXPECT_FLOAT_EQ(VoMathFx::SmoothStep(20.0f, 0.0f, 10.0f), 1.0f);
  EXPECT_FLOAT_EQ(VoMathFx::Lerp(0.0f, 10.0f, 1.5f), 15.0f);  // not clamped
  // The plain version treats the two points as an endless line and returns x = 5; the strict one
  // stops at the segment's ends, 1 and 0.
  EXPECT_EQ(VoMathFx::NearestPoint({0, 0, 0}, {1, 0, 0}, {5, 3, 0}), Vector3(5, 0, 0));
  EXPECT_EQ(VoMathFx::NearestPointStrict({0, 0, 0}, {1, 0, 0}, {5, 3, 0}), Vector3(1, 0, 0));
  EXPECT_EQ(VoMathFx::NearestPointStrict({0, 0, 0}, {1, 0, 0}, {-5, 3, 0}), Vector3(0, 0, 0));
  EXPECT_TRUE(VoMathFx::Approx(1.0f, 1.05f, 0.1f));
  EXPECT_FALSE(VoMathFx::Approx(Vector3(0, 0, 0), Vector3(0, 0.2f, 0), 0.1f));
}

TEST(VoUtilTest, LinesAndCurves) {
  Vector3 c0, c1;
  // Each line is a point and a direction: the x axis, and a line along z at height 1. They come
  // nearest where x and z are both 0.
  ASSERT_TRUE(VoUtil::GetClosestPointsOnTwoLines(c0, c1, {0, 0, 0}, {1, 0, 0}, {0, 1, 5}, {0, 0, 1}));
  EXPECT_EQ(c0, Vector3(0, 0, 0));
  EXPECT_EQ(c1, Vector3(0, 1, 0));
  // Filled with nines first, so the zeros below show that a parallel pair overwrites both outputs
  // as well as returning false.
  c0 = c1 = Vector3(9, 9, 9);
  EXPECT_FALSE(VoUtil::GetClosestPointsOnTwoLines(c0, c1, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}));
  EXPECT_EQ(c0, Vector3::zero());
  EXPECT_EQ(c1, Vector3::zero());

  // The projection is held to the segment: x = -1 gives the start, and x = 3 gives the end at 2.
  EXPECT_EQ(VoUtil::GetClosestPointOnLine({0, 0, 0}, {2, 0, 0}, {-1, 1, 0}), Vector3(0, 0, 0));
  EXPECT_EQ(VoUtil::GetClosestPointOnLine({0, 0, 0}, {2, 0, 0}, {1, 1, 0}), Vector3(1, 0, 0));
  EXPECT_EQ(VoUtil::GetClosestPointOnLine({0, 0, 0}, {2, 0, 0}, {3, 1, 0}), Vector3(2, 0, 0));

  // The legs are 1 and 2 long. A distance of 2 uses up the first leg and goes 1 into the second,
  // giving (1, 0, 1). A single point has no leg and gives zero, not that point.
  const std::vector<Vector3> line = {{0, 0, 0}, {1, 0, 0}, {1, 0, 2}};
  EXPECT_EQ(VoUtil::GetPointAlongLine(line, 0.5f), Vector3(0.5f, 0, 0));
  EXPECT_EQ(VoUtil::GetPointAlongLine(line, 2.0f), Vector3(1, 0, 1));
  EXPECT_EQ(VoUtil::GetPointAlongLine(line, 10.0f), Vector3(1, 0, 2));
  EXPECT_EQ(VoUtil::GetPointAlongLine({{4, 4, 4}}, 1.0f), Vector3::zero());

  const Vector3 p0(0, 0, 0), p1(1, 0, 0), p2(2, 1, 0), p3(3, 1, 0);
  // The curve runs from p1 to p2; p0 and p3 only bend it.
  EXPECT_EQ(VoUtil::GetCatmullRomPoint(p0, p1, p2, p3, 0.0f), p1);
  EXPECT_EQ(VoUtil::GetCatmullRomPoint(p0, p1, p2, p3, 1.0f), p2);
  // The weights at 0.5 are 1/4, 1/2 and 1/4, so x is 0.5 + 0.5 and y is 0.25.
  EXPECT_EQ(VoUtil::GetBezierPoint(p0, p1, p2, 0.5f), Vector3(1.0f, 0.25f, 0));
  EXPECT_EQ(VoUtil::GetBezierPoint(p0, p1, p2, 2.0f), p2);  // clamped

  // Facing +z with y up, a target towards +x counts as 1, towards -x as -1, and dead ahead as 0.
  EXPECT_EQ(VoUtil::GetSide({0, 0, 1}, {0, 0, 0}, {1, 0, 1}, {0, 1, 0}), 1);
  EXPECT_EQ(VoUtil::GetSide({0, 0, 1}, {0, 0, 0}, {-1, 0, 1}, {0, 1, 0}), -1);
  EXPECT_EQ(VoUtil::GetSide({0, 0, 1}, {0, 0, 0}, {0, 0, 5}, {0, 1, 0}), 0);
}

TEST(VoUtilTest, GroundHelpers) {
  // The last argument is the bounce. The speed into the ground is -2; with 0 it is just removed,
  // and with 1 it is reversed to +2. The sideways parts stay.
  EXPECT_EQ(VoUtil::GetGroundSlideVelocity({0, 1, 0}, {3, -2, 1}, 0.0f), Vector3(3, 0, 1));
  EXPECT_EQ(VoUtil::GetGroundSlideVelocity({0, 1, 0}, {3, -2, 1}, 1.0f), Vector3(3, 2, 1));
  EXPECT_EQ(VoUtil::GetGroundDownSlopeNormal({0, -1, 0}), Vector3(0, -1, 0));
  // A normal leaning towards +x belongs to ground that falls towards +x, so the downhill direction
  // has positive x, negative y and no part along the normal.
  const Vector3 slopeUp = Vector3(1, 1, 0).normalized();
  const Vector3 down = VoUtil::GetGroundDownSlopeNormal(slopeUp);
  EXPECT_NEAR(Vector3::Dot(down, slopeUp), 0.0f, 1e-6f);
  EXPECT_LT(down.y, 0.0f);
  EXPECT_GT(down.x, 0.0f);

  // Two of these forwards are parallel to the ground's normal, which leaves no heading once
  // flattened onto the ground. The result must still be a unit rotation without NaN.
  for (const Vector3& forward : {Vector3(0, 0, 1), Vector3(0, 1, 0), Vector3(0, -1, 0), Vector3(1, 0.5f, 1)}) {
    const Quaternion q = VoUtil::OrientToGround({0, 1, 0}, forward, {1, 0, 0});
    EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-5f) << forward.x << forward.y << forward.z;
    EXPECT_EQ(q * Vector3::up(), Vector3(0, 1, 0));
    EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.w));
  }
  const Quaternion tipped = VoUtil::OrientToGround({0, 1, 0}, {0, 1, 0}, {1, 0, 0});
  EXPECT_NEAR(std::fabs((tipped * Vector3::forward()).y), 0.0f, 1e-5f);

  // A positive turn about +y takes +z to +x.
  EXPECT_EQ(VoUtil::RotateVector(90.0f, {0, 0, 1}, {0, 1, 0}), Vector3(1, 0, 0));
  const Quaternion goal = Quaternion::Euler(0, 90, 0);
  const Quaternion half = VoUtil::LerpRotationAxisSeperately(Quaternion::identity(), goal, 0.5f, 0.0f, 1.0f, 0.0f);
  EXPECT_EQ(half, Quaternion::Euler(0, 45, 0));
  EXPECT_FLOAT_EQ(VoUtil::GetShakeOffset(2.0f, 4.0f, 3.0f), 0.0f);
  EXPECT_EQ(VoUtil::GetCollisionVelocity(0.5f, 0.0f, 1.0f, 1.0f, {2, 0, 0}, {0, 0, 0}), Vector3(1, 0, 0));
}

TEST(VoUtilTest, RandomIndexesKeepTheLastIndexLast) {
  // A fixed seed makes the shuffles repeat from run to run.
  fw::Random::InitState(3);
  EXPECT_EQ(VoUtil::GetRandomIndexes(1), std::vector<int>{0});
  EXPECT_TRUE(VoUtil::GetRandomIndexes(0).empty());
  EXPECT_TRUE(VoUtil::GetRandomIndexes(-4).empty());
  for (int round = 0; round < 50; ++round) {
    std::vector<int> order = VoUtil::GetRandomIndexes(3);
    ASSERT_EQ(order.size(), 3u);
    // Must be read before the sort, which would put 2 at the back anyway; the sorted copy then
    // shows that no index is missing or doubled.
    EXPECT_EQ(order.back(), 2);
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  }
}

TEST(VoUtilTest, StampIsClippedAtTheEdgesAndRefusesBadInput) {
  // Pixels are stored row by row, so (3, 2) in a texture 4 wide is index 2 x 4 + 3 = 11, the last
  // one.
  std::vector<Color> tex(4 * 3, Color(0, 0, 0, 0));
  const std::vector<Color> stamp(2 * 2, Color(1, 0.5f, 0, 0.5f));
  VoUtil::StampTextureColors(tex, 4, 3, stamp, 2, 2, 3, 2);  // only the top-left stamp pixel fits
  int touched = 0;
  for (const Color& c : tex)
    if (c.a != 0.0f) ++touched;
  EXPECT_EQ(touched, 1);
  // The stamp's colour is weighted by its alpha, 1 x 0.5 and 0.5 x 0.5, while the alpha itself is
  // added as it is.
  EXPECT_EQ(tex[2 * 4 + 3], Color(0.5f, 0.25f, 0, 0.5f));
  VoUtil::StampTextureColors(tex, 4, 3, stamp, 2, 2, 3, 2);  // adds up, unclamped
  EXPECT_EQ(tex[2 * 4 + 3], Color(1.0f, 0.5f, 0, 1.0f));

  const std::vector<Color> before = tex;
  // A negative position refuses the whole stamp, even though its second column would land on
  // column 0.
  VoUtil::StampTextureColors(tex, 4, 3, stamp, 2, 2, -1, 0);
  VoUtil::StampTextureColors(tex, 5, 3, stamp, 2, 2, 0, 0);  // texture smaller than its size says
  EXPECT_EQ(tex, before);
}

TEST(VoUtilTest, UvWorldPositionOnAPlacedQuad) {
  fw::World world;
  fw::World::SetCurrent(&world);
  fw::GameObject* quad = fw::GameObject::Create("Quad");
  // With this placement a local point p ends up at 10 + 2p in x and 2p in z.
  quad->transform().SetPosition({10, 0, 0});
  quad->transform().SetLocalScale({2, 2, 2});
  fw::Mesh mesh;
  mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
  mesh.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // The diagonal splits the quad: the first triangle covers v up to u, the second v from u
  // upwards. So (0.5, 0.25) is found in the first and (0.25, 0.5) in the second.
  mesh.triangles = {0, 2, 1, 0, 3, 2};
  EXPECT_EQ(VoUtil::GetUVWorldPos(mesh, *quad, 0.5f, 0.25f), Vector3(11, 0, 0.5f));
  EXPECT_EQ(VoUtil::GetUVWorldPos(mesh, *quad, 0.25f, 0.5f), Vector3(10.5f, 0, 1));
  // Outside 0..1 is clamped onto the quad's edge.
  const Vector3 corner = VoUtil::GetUVWorldPos(mesh, *quad, 2.0f, 2.0f);
  EXPECT_NEAR(corner.x, 12.0f, 1e-3f);
  EXPECT_NEAR(corner.z, 2.0f, 1e-3f);
  // A triangle given directly, no coverage test; a missing triangle gives zero.
  EXPECT_EQ(VoUtil::GetUVWorldPos(mesh, *quad, 1, 0.5f, 0.25f), VoUtil::GetUVWorldPos(mesh, *quad, 0, 0.5f, 0.25f));
  EXPECT_EQ(VoUtil::GetUVWorldPos(mesh, *quad, 7, 0.5f, 0.5f), Vector3::zero());
  // Where no triangle covers the coordinate: zero.
  mesh.triangles = {0, 2, 1};
  EXPECT_EQ(VoUtil::GetUVWorldPos(mesh, *quad, 0.25f, 0.5f), Vector3::zero());
  mesh.triangles = {0, 2, 9};  // a broken index is skipped, not read
  EXPECT_EQ(VoUtil::GetUVWorldPos(mesh, *quad, 0.5f, 0.25f), Vector3::zero());
  fw::World::SetCurrent(nullptr);
}

TEST(VoUtilTest, SceneChores) {
  fw::World world;
  fw::World::SetCurrent(&world);
  fw::GameObject* parent = fw::GameObject::Create("Parent");
  parent->transform().SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 90, 0));
  fw::GameObject* child = fw::GameObject::Create("Child");
  // Placed away from the origin, so the zero local position below can only come from Parent.
  child->transform().SetPosition({9, 9, 9});
  VoUtil::Parent(*parent, *child);
  EXPECT_EQ(child->parent(), parent);
  EXPECT_EQ(child->transform().localPosition(), Vector3::zero());
  EXPECT_EQ(child->transform().rotation(), parent->transform().rotation());

  // The first three numbers are strengths per axis, scaled by Bounce at the given time and added
  // to the base position. At time 1 the bounce is 0, so the second call lands on its base exactly.
  VoUtil::Shake(1, 0, 2, 0.0f, *child, {0, 0, 0}, fw::Space::kSelf);
  const float b = VoMathFx::Bounce(0.0f);
  EXPECT_EQ(child->transform().localPosition(), Vector3(b, 0, 2 * b));
  VoUtil::Shake(1, 1, 1, 1.0f, *child, {5, 5, 5}, fw::Space::kWorld);
  EXPECT_EQ(child->transform().position(), Vector3(5, 5, 5));

  // The difference is taken into object 1's space as a point, its position included.
  fw::GameObject* a = fw::GameObject::Create("A");
  a->transform().SetPosition({0, -3, 0});
  fw::GameObject* b0 = fw::GameObject::Create("B");
  b0->transform().SetPosition({5, 5, 0});
  // B - A is (5, 8, 0); seen from B at (5, 5, 0) that is the point (0, 3, 0), straight up at 90
  // degrees. Turning B by 90 about z makes it (3, 0, 0), hence 0 below.
  EXPECT_NEAR(VoUtil::GetAngleBetweenTwoPoints(*a, *b0), 90.0f, 1e-3f);
  b0->transform().SetRotation(Quaternion::Euler(0, 0, 90));
  EXPECT_NEAR(VoUtil::GetAngleBetweenTwoPoints(*a, *b0), 0.0f, 1e-3f);
  fw::World::SetCurrent(nullptr);
}

TEST(VoUtilTest, TimeSplit) {
  // 3725.5 is 3600 + 120 + 5.5. The half is exact in a float, so the lower digits come out as true
  // zeros.
  const VoUtilTime t = VoUtilTime::GetTime(3725.5f);
  EXPECT_EQ(t.mHours, 1);
  EXPECT_EQ(t.mMinutes, 2);
  EXPECT_EQ(t.mSeconds, 5);
  EXPECT_EQ(t.mTenths, 5);
  EXPECT_EQ(t.mHundreths, 0);
  EXPECT_EQ(t.mThousanths, 0);
  EXPECT_FLOAT_EQ(VoUtilTime::GetFloat(t), 3725.5f);
  // Arguments run from hours down to thousandths: 60 + 2 + 0.3 + 0.04 + 0.005.
  EXPECT_NEAR(VoUtilTime::GetFloat(VoUtilTime(0, 1, 2, 3, 4, 5)), 62.345f, 1e-4f);
}

}  // namespace
}  // namespace frostwake
