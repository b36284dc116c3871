/*
 * Each physics step asks a listener for the water height and normal, works out how deep the sphere
 * sits, and raises one combined force. Movement since the previous step, kept in mLastPos, sets
 * the drag direction and size.
 */
#include "game/vehicle/VoPhysicsBuoyantSphere.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace frostwake {

using namespace fw;

namespace {
constexpr float kPi = 3.1415927f;
}

void VoPhysicsBuoyantSphere::Awake() {
  mDiameter = 2.0f * mRadius;
  mLastPos = transform().position();
}

void VoPhysicsBuoyantSphere::FixedUpdate() {
  if (HandleBuoyancyForce.empty()) return;
  Vector3 p = transform().position();
  float r = mRadius;

  float height = 0.0f;
  Vector3 normal;
  bool answered = !HandleSurfaceInfoRequest.empty();
  if (answered) HandleSurfaceInfoRequest.Raise(p, height, normal);

  // Depth of the sphere's lowest point, capped at the diameter: radius 0.5, centre at 0.2 and
  // water at 0 give 0.3.
  float d = std::min(mDiameter, height - (p.y - r));
  Vector3 delta = p - mLastPos;
  float s = delta.magnitude();
  Vector3 m = delta.normalized();
  float area = kPi * r * r;

  Vector3 force;
  if (d <= 0.0f) {
    force = -m * (s * s * 0.48f * kAIR_DENSITY * area);
  } else {
    float gy = Physics::gravity().y;
    // Spherical cap volume; the negative density cancels gravity's negative y, so the result
    // points up.
    float buoyancy = Time::fixedDeltaTime() * gy * (kPi * d * d * (3.0f * r - d) * 0.333333f * -kWATER_DENSITY);
    Vector3 up = answered ? normal : Vector3::up();
    // Drag grows with depth until the centre is under, then stays at full strength.
    Vector3 drag =
        -m * (s * s * (kWATER_DENSITY * 0.5f) * kSPHERE_DRAG_COEFFICIENT * std::clamp(d / r, 0.0f, 1.0f) * area);
    force = up * buoyancy + drag;
  }
  mLastPos = p;
  HandleBuoyancyForce.Raise(force, p);
}

}  // namespace frostwake
