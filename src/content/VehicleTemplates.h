#pragma once
// The racer template "Ski/Vehicle": body, collider and the racer components.

namespace frostwake {

// Tuning of the racer body. With the physics step's drag (speed^2 x 0.0114 per unit area) a body of
// mass 1 settles at about 175 under the first rocket stage of a five-lap race (thrust 350) and at
// about 295 under the full 1000, which puts race speeds inside the traction and turn-rate curves.
struct VehicleTuning {
  static constexpr float kMass = 1.0f;
  static constexpr float kDrag = 0.0f;         // the step's own drag is the only speed loss
  static constexpr float kAngularDrag = 0.0f;  // rotation is set by the step, never simulated
  static constexpr float kColliderRadius = 0.5f;
  static constexpr float kColliderHeight = 0.8f;  // centre above the racer's origin, which rides on the surface
};

// Resource path of the racers' visual template.
inline constexpr const char* kSkiVisualPath = "Ski/VehicleVis";

void RegisterVehicleTemplates();

}  // namespace frostwake
