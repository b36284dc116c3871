#pragma once
// On a racer's visual object: prepares the player's wreck as soon as the racer is known, keeps it
// painted like the skin, and at death hands it the skier's pose and velocity, then reports the
// wreck's position through the racer hub every frame so the camera and effects follow it.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace fw {
class Material;
}

namespace frostwake {

class Vehicle;
class Wreck;

class SkiWreck : public fw::Component {
 public:
  static constexpr const char* kWreckPath = "Ski/Wreck";

  bool mIsPlayer = false;
  fw::Material* mMaterial = nullptr;
  Vehicle* mVehicle = nullptr;
  Wreck* mWreck = nullptr;

  void Awake() override;

 private:
  void OnSetVehicle(Vehicle* inVehicle);
  void OnMaterialSet(fw::Material* inMaterial);
  void OnDeath(fw::Vector3 inVelocity);
  fw::Routine ReportPosition();

  fw::Transform* mTransform = nullptr;
};

}  // namespace frostwake
