#pragma once
// Volumes of collision shapes, and the mass of a hierarchy of colliders at a density.
#include "engine/math/Vector3.h"

namespace fw {
class Collider;
class GameObject;
}  // namespace fw

namespace frostwake {

class VoUtilPhysics {
 public:
  VoUtilPhysics() = delete;

  // Sum of the volumes of every collider on inRoot and below it (each with inRoot's local scale),
  // times inDensity.
  static float GetVolumeMass(fw::GameObject* inRoot, float inDensity);
  // Volume of one collider under the given scale; 0 (and a log line) for a kind without a formula.
  static float GetVolume(const fw::Collider* c, const fw::Vector3& scale);

  static float BoxVolume(const fw::Vector3& size);
  static float SphereVolume(float r);
  static float CylinderVolume(float h, float r);
  static float CapsuleVolume(float h, float r);
};

}  // namespace frostwake
