#include <gtest/gtest.h>

#include <vector>

#include "engine/render/DrawOrder.h"

namespace fw {
namespace {

TEST(DrawOrder, OpaqueDrawsByQueueThenNearestFirstKeepingTiesInOrder) {
  struct Case {
    const char* what;
    std::vector<DrawKey> keys;
    std::vector<int> order;
  };
  const Case cases[] = {
      {"nearest first", {{0, 900.0f}, {0, 4.0f}, {0, 100.0f}}, {1, 2, 0}},
      {"the queue before the distance", {{1, 0.0f}, {0, 900.0f}, {0, 4.0f}}, {2, 1, 0}},
      {"equal distances keep their order", {{0, 9.0f}, {0, 1.0f}, {0, 9.0f}, {0, 1.0f}}, {1, 3, 0, 2}},
      {"one", {{3, 5.0f}}, {0}},
      {"none", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(DrawOrder::Opaque(c.keys), c.order) << c.what;
}

TEST(DrawOrder, DistanceIsToTheNearestPointOfTheBox) {
  const Bounds box(Vector3(10, 0, 0), Vector3(4, 2, 2));  // x 8..12, y and z -1..1
  struct Case {
    Vector3 eye;
    float squared;
  };
  const Case cases[] = {
      {{10, 0, 0}, 0.0f},   // inside: a surface under the camera comes first
      {{12, 1, 1}, 0.0f},   // on a corner
      {{0, 0, 0}, 64.0f},   // off a face
      {{14, 3, 0}, 8.0f},   // off an edge
      {{5, -3, 5}, 29.0f},  // off a corner
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(DrawOrder::NearestSquared(box, c.eye), c.squared) << c.eye.x << "," << c.eye.y << "," << c.eye.z;
}

}  // namespace
}  // namespace fw
