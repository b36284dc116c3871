#pragma once
// The racer template "Ski/Vehicle": body, collider and the racer components.

namespace fw {
class GameObject;
}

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

// The racer body every racer shares, the gate carriers included: the vehicle layer, the hub, the body,
// its sphere and the driving components, in the order their creation calls rely on. A body that is not
// solid (a gate carrier, whose gate the player rides through) touches nothing.
void AddRacerBody(fw::GameObject& inRoot, bool inIsSolid);

void RegisterVehicleTemplates();

}  // namespace frostwake
