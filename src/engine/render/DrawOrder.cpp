/*
 * Sorts indices and leaves the keys untouched.
 */
#include "engine/render/DrawOrder.h"

#include <algorithm>
#include <numeric>

namespace fw {

float DrawOrder::NearestSquared(const Bounds& inBox, const Vector3& inEye) {
  // Clamping the eye to the box gives its nearest point: eye x 5 against 0 to 3 gives 3, adding 4
  // to the squared distance.
  const Vector3 nearest = Vector3::Min(Vector3::Max(inEye, inBox.min()), inBox.max());
  return (nearest - inEye).sqrMagnitude();
}

std::vector<int> DrawOrder::Opaque(const std::vector<DrawKey>& inKeys) {
  std::vector<int> order(inKeys.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    if (inKeys[a].queue != inKeys[b].queue) return inKeys[a].queue < inKeys[b].queue;
    return inKeys[a].distance < inKeys[b].distance;
  });
  return order;
}

}  // namespace fw
