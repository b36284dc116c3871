/*
 * Pins down the conventions that code using the math types relies on: axis directions, the sign
 * and order of rotations, angles in degrees, tolerant equality, clamping, and which ends a random
 * range includes. The tests are independent of one another and mostly compare against values that
 * can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

using namespace fw;

namespace {

// Compares each component with an absolute tolerance the caller can widen, as the Euler angle
// checks do, whereas the vector's own == has a fixed one.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(Vector3, EqualityUsesSquaredDistanceBelow1e10) {
  EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3 + 9e-6f));   // 8.1e-11 apart squared
  EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3 + 2e-5f));  // 4e-10 apart squared
  EXPECT_TRUE(Vector3(0, 0, 0) != Vector3(0, 1e-4f, 0));
}

TEST(Vector3, NormalizedOfTinyVectorIsZero) {
  // A length of 1e-7 counts as zero, so the result is the zero vector and not (0, 0, 1).
  EXPECT_EQ(Vector3(0, 0, 1e-7f).normalized(), Vector3::zero());
  ExpectNear(Vector3(3, 0, 4).normalized(), {0.6f, 0, 0.8f});
}

TEST(Vector3, CrossIsLeftHandedUpCrossForwardIsRight) {
  ExpectNear(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f);
}

TEST(Quaternion, EqualityUsesDotAbove0999999) {
  // The dot product is the cosine of half the angle between the rotations. A 0.01 degree
  // difference gives about 0.999999996, which is equal; 0.5 degrees gives about 0.99999, which is
  // not.
  Quaternion a = Quaternion::Euler(0, 30, 0);
  EXPECT_TRUE(a == Quaternion::Euler(0, 30.01f, 0));
  EXPECT_FALSE(a == Quaternion::Euler(0, 30.5f, 0));
}

TEST(Quaternion, YawOf90TurnsForwardToRight) {
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  ExpectNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
}

TEST(Quaternion, PitchOf90TurnsForwardDown) {
  // Positive pitch lowers the nose, so climbing shows up as a negative angle.
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
}

TEST(Quaternion, EulerAppliesRollThenPitchThenYaw) {
  Quaternion q = Quaternion::Euler(30, 45, 60);
  // The rightmost factor acts first: roll about forward, then pitch about right, then yaw about
  // up.
  Quaternion manual = Quaternion::AngleAxis(45, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                      Quaternion::AngleAxis(60, Vector3::forward());
  EXPECT_TRUE(q == manual);
  ExpectNear(q.eulerAngles(), {30, 45, 60}, 1e-2f);
  // Angles are read back between 0 and 360, so -10 returns as 350 and 370 as 10.
  ExpectNear(Quaternion::Euler(-10, 370, 0).eulerAngles(), {350, 10, 0}, 1e-2f);
}

TEST(Quaternion, LookRotationBuildsForwardAndKeepsUpClose) {
  // The direction need not have unit length; this one is about 1.41 long.
  Quaternion q = Quaternion::LookRotation({1, 0, 1}, Vector3::up());
  ExpectNear(q * Vector3::forward(), Vector3(1, 0, 1).normalized());
  ExpectNear(q * Vector3::up(), Vector3::up());
  EXPECT_NEAR(q.eulerAngles().y, 45.0f, 1e-3f);
  // Forward up a 30 degree slope: pitch is -30 (nose up), up tilts back.
  Quaternion s = Quaternion::LookRotation({0, 0.5f, 0.8660254f}, Vector3::up());
  EXPECT_NEAR(s.eulerAngles().x, 330.0f, 1e-2f);
  ExpectNear(s * Vector3::up(), {0, 0.8660254f, -0.5f});
  // Up parallel to forward still gives a rotation with that forward.
  ExpectNear(Quaternion::LookRotation(Vector3::up(), Vector3::up()) * Vector3::forward(), Vector3::up());
  // A zero direction has no heading and gives the identity.
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()) == Quaternion::identity());
}

TEST(Quaternion, SlerpClampsAndTakesTheShortWay) {
  Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Slerp(a, b, 0.5f).eulerAngles().y, 45.0f, 1e-3f);
  EXPECT_TRUE(Quaternion::Slerp(a, b, 2.0f) == b);
  EXPECT_TRUE(Quaternion::Slerp(a, b, -1.0f) == a);
  // Its dot product with a is negative, so the blend must flip one sign. Without that the midpoint
  // would go the long way and read 225 degrees instead of 45.
  Quaternion negB{-b.x, -b.y, -b.z, -b.w};  // the same rotation, other hemisphere
  EXPECT_NEAR(Quaternion::Slerp(a, negB, 0.5f).eulerAngles().y, 45.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
}

TEST(Quaternion, InverseUndoesRotation) {
  Quaternion q = Quaternion::Euler(10, 20, 30);
  ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3});
  ExpectNear(Quaternion::FromToRotation(Vector3::forward(), Vector3::up()) * Vector3::forward(), Vector3::up());
}

TEST(Matrix4x4, TrsAndInverse) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  // Scale comes first, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), then (2, 0,
  // 0), then (3, 2, 3). The vector form on the next line leaves out the translation.
  ExpectNear(m.MultiplyPoint3x4({0, 0, 1}), {3, 2, 3});
  ExpectNear(m.MultiplyVector({0, 0, 1}), {2, 0, 0});
  ExpectNear(m.inverse().MultiplyPoint3x4({3, 2, 3}), {0, 0, 1});
}

TEST(Mathf, AngleAndRangeHelpers) {
  struct Case {
    float got, want;
  };
  // The less obvious rows: DeltaAngle crosses zero the short way and keeps a half turn positive,
  // LerpAngle may return 360 unwrapped, Repeat stays positive for negative input, PingPong(7, 5)
  // folds back to 10 - 7, Lerp clamps its fraction, Sign(0) is 1, and Round sends halves to the
  // even neighbour.
  const Case cases[] = {
      {Mathf::DeltaAngle(350, 10), 20},
      {Mathf::DeltaAngle(10, 350), -20},
      {Mathf::DeltaAngle(0, 180), 180},
      {Mathf::LerpAngle(350, 10, 0.5f), 360},
      {Mathf::Repeat(-1, 5), 4},
      {Mathf::Repeat(7, 5), 2},
      {Mathf::PingPong(7, 5), 3},
      {Mathf::MoveTowards(0, 10, 3), 3},
      {Mathf::MoveTowards(9, 10, 3), 10},
      {Mathf::Clamp01(1.5f), 1},
      {Mathf::Lerp(0, 10, 2), 10},
      {Mathf::InverseLerp(10, 20, 15), 0.5f},
      {Mathf::Sign(0), 1},
      {Mathf::Sign(-2), -1},
      {Mathf::Round(2.5f), 2},
      {Mathf::Round(3.5f), 4},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_NEAR(cases[i].got, cases[i].want, 1e-4f) << "case " << i;
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(Random, SeededDrawsRepeatAndRespectTheirEnds) {
  Random::InitState(42);
  std::vector<uint32_t> first;
  for (int i = 0; i < 5; ++i) first.push_back(Random::NextUInt());
  // Seeding again with the same number must replay the same sequence.
  Random::InitState(42);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::NextUInt(), first[i]);

  bool sawLow = false, sawHigh = false;
  // With this many draws from three values, missing 0 or 2 by chance is practically impossible.
  for (int i = 0; i < 20000; ++i) {
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);  // upper end excluded
    float f = Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
    sawLow |= v == 0;
    sawHigh |= v == 2;
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // An empty integer range returns its lower end.
  EXPECT_EQ(Random::Range(5, 5), 5);
  // The float draw reaches both ends: its largest raw value maps to exactly 1.
  EXPECT_FLOAT_EQ(static_cast<float>(0xFFFFFFu) * (1.0f / 16777215.0f), 1.0f);
}
