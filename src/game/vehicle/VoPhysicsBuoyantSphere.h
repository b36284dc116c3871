#pragma once
// Buoyancy and water drag of one sphere, computed every physics step and handed to whoever listens
// (VoPhysicsBuoyantForce applies it to the body).
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace frostwake {

class VoPhysicsBuoyantSphere : public fw::Component {
 public:
  static constexpr float kSPHERE_DRAG_COEFFICIENT = 0.47f;
  static constexpr float kWATER_DENSITY = 1030.0f;
  static constexpr float kAIR_DENSITY = 0.96f;

  // (force, position) each step.
  fw::Event<fw::Vector3, fw::Vector3> HandleBuoyancyForce;
  // (position, ref water height, ref surface normal).
  fw::Event<fw::Vector3, float&, fw::Vector3&> HandleSurfaceInfoRequest;

  float mRadius = 0.5f;
  float mDiameter = 1.0f;
  fw::Vector3 mLastPos;

  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace frostwake
