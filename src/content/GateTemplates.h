#pragma once
// The gate carrier of gate races, "Gate/Vehicle", and its visual "Gate/VehicleVis": a floating gate
// pushed along the middle of the racing line, with the three volumes that judge the player's pass.
#include "engine/math/Vector3.h"

namespace frostwake {

// The gate's geometry, in its local frame (origin on the surface at the carrier, x right, z along
// the track). The player's collider is a sphere of radius kRiderRadius, so a volume is entered when
// the player's centre comes within that radius of it: the opening volume is narrowed and the side
// volumes moved out by it, which puts the first touch of the opening at |x| < kOpeningHalfWidth
// and of a side at |x| > kOpeningHalfWidth, where the judging draws its lines (±1.9 inside,
// 2..3.5 outside). The level sets the opening: the sizes below take its half-width.
struct GateGeometry {
  static constexpr float kRiderRadius = 0.5f;       // the racer template's collider
  static constexpr float kOpeningHalfWidth = 2.0f;  // inner faces of the posts, at Normal
  static constexpr float kPostWidth = 0.8f;
  static constexpr float kMissReach = 24.0f;  // how far beside the gate a pass still counts as one
  static constexpr float kHeight = 5.0f;      // crossbar height above the surface
  // The posts stand well above the crossbar with a flag each, so a gate shows as a tall bright mark
  // a few hundred units ahead, seconds before the player reaches it at race speed.
  static constexpr float kPostTop = 18.0f;
  static constexpr float kFlagWidth = 4.5f;
  static constexpr float kFlagHeight = 3.0f;
  static constexpr float kVolumeBottom = -2.0f;  // the volumes reach under the surface and well above
  static constexpr float kVolumeTop = 8.0f;
  static constexpr float kVolumeDepth = 6.0f;  // more than the player closes on a gate in a step

  static fw::Vector3 HitSize(float inHalfWidth);
  static fw::Vector3 HitCenter();
  static fw::Vector3 MissSize(float inHalfWidth);
  static fw::Vector3 MissCenter(float inHalfWidth, float inSide);  // -1 left, +1 right
};

inline constexpr const char* kGateVehiclePath = "Gate/Vehicle";
inline constexpr const char* kGateVisualPath = "Gate/VehicleVis";

void RegisterGateTemplates();

}  // namespace frostwake
