/*
 * Checks fw::ShapesTouch, which tells whether two placed shapes overlap or lie within a given
 * distance of each other. Each test holds one shape still and puts another just inside and just
 * outside the limit, which is the sum of their reaches plus the 0.01 that Touch passes by default.
 */
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include "engine/physics/ShapeOverlap.h"

namespace {

// setEulerZYX takes its angles in radians about z, y and x in that order, so roll turns about z
// and yaw about y.
btTransform At(float x, float y, float z, float yawDegrees = 0.0f, float rollDegrees = 0.0f) {
  btQuaternion q;
  q.setEulerZYX(rollDegrees * SIMD_RADS_PER_DEG, yawDegrees * SIMD_RADS_PER_DEG, 0.0f);
  return btTransform(q, btVector3(x, y, z));
}

class ShapeOverlapTest : public ::testing::Test {
 protected:
  bool Touch(const btCollisionShape& a, const btTransform& at, const btCollisionShape& b, const btTransform& bt,
             float distance = 0.01f) {
    // Either order gives the same answer.
    bool ab = fw::ShapesTouch(a, at, b, bt, distance, dispatcher);
    bool ba = fw::ShapesTouch(b, bt, a, at, distance, dispatcher);
    EXPECT_EQ(ab, ba);
    return ab;
  }
  // The dispatcher keeps a pointer to the configuration, so config must be declared first: it is
  // then built before the dispatcher and destroyed after it.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btSphereShape ball{1.0f};
  btBoxShape crate{btVector3(1, 2, 3)};  // half extents
};

struct Case {
  const char* what;
  btTransform at;
  bool touches;
};

TEST_F(ShapeOverlapTest, SphereAgainstSphereAndTurnedBox) {
  btSphereShape small(0.5f);
  // The radii add up to 1.5 and the limit is 1.51: 1.505 leaves a gap but touches, 1.52 does not.
  for (const Case& c : {Case{"apart", At(1.52f, 0, 0), false}, Case{"within the distance", At(1.505f, 0, 0), true},
                        Case{"overlapping", At(1, 0, 0), true}}) {
    EXPECT_EQ(Touch(ball, At(0, 0, 0), small, c.at), c.touches) << c.what;
  }
  // A box turned a quarter about y puts its 3-deep side along x.
  for (const Case& c :
       {Case{"beyond the turned face", At(4.02f, 0, 0), false}, Case{"at the turned face", At(3.995f, 0, 0), true},
        Case{"off the corner", At(3.8f, 2.8f, 0), false}, Case{"inside", At(0, 0, 0), true}}) {
    // Along x the limit is 3 + 1 + 0.01 = 4.01. Off the corner the ball's centre is 0.8 past the
    // edge on both axes, about 1.13 away, though either axis alone would be within reach.
    EXPECT_EQ(Touch(ball, c.at, crate, At(0, 0, 0, 90)), c.touches) << c.what;
  }
}

TEST_F(ShapeOverlapTest, BoxAgainstBoxSeparatedOnFacesAndEdges) {
  btBoxShape cube(btVector3(1, 1, 1));
  // With the 0.01 added, the limits are 2.01 for faces and about 2.424 for an edge. The rolled
  // cases repeat the edge along y.
  for (const Case& c : {Case{"face apart", At(2.05f, 0, 0), false}, Case{"face to face", At(2.0f, 0, 0), true},
                        // Turned 45 degrees, its edge reaches sqrt(2) out: 1 + 1.414 = 2.414.
                        Case{"edge apart", At(2.45f, 0, 0, 45), false}, Case{"edge in", At(2.38f, 0, 0, 45), true},
                        Case{"rolled corner apart", At(0, 2.45f, 0, 0, 45), false},
                        Case{"rolled corner in", At(0, 2.38f, 0, 0, 45), true}}) {
    EXPECT_EQ(Touch(cube, At(0, 0, 0), cube, c.at), c.touches) << c.what;
  }
}

TEST_F(ShapeOverlapTest, OtherShapesGoThroughBulletsOwnTests) {
  btCapsuleShape capsule(0.5f, 2.0f);  // up y, 3 long in all
  // The capsule reaches 1.5 up and 0.5 sideways, so with the ball's radius of 1 the limits are
  // 2.51 and 1.51.
  EXPECT_TRUE(Touch(capsule, At(0, 0, 0), ball, At(0, 2.4f, 0)));
  EXPECT_FALSE(Touch(capsule, At(0, 0, 0), ball, At(0, 2.6f, 0)));
  EXPECT_FALSE(Touch(capsule, At(0, 0, 0), ball, At(1.6f, 0, 0)));

  // One upward triangle at y = 0.
  btTriangleMesh triangles;
  triangles.addTriangle(btVector3(-5, 0, -5), btVector3(-5, 0, 5), btVector3(5, 0, 5));
  // The shape reads the triangles in place, so they must outlive it.
  btBvhTriangleMeshShape mesh(&triangles, true);
  EXPECT_TRUE(Touch(ball, At(-2, 0.9f, 2), mesh, At(0, 0, 0)));
  EXPECT_FALSE(Touch(ball, At(-2, 1.2f, 2), mesh, At(0, 0, 0)));
  // The point is within the triangle's bounding box but about 4.2 from its slanted edge, so a test
  // of boxes alone would get this wrong.
  EXPECT_FALSE(Touch(ball, At(3, 0.5f, -3), mesh, At(0, 0, 0)));  // beside the triangle
}

}  // namespace
