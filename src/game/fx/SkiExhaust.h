#pragma once
// The rocket's exhaust flame: mounted on the rocket once the skin exists, slid into view when the race
// starts and slid away when the player finishes.
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace fw {
class GameObject;
class Material;
}  // namespace fw

namespace frostwake {

class Vehicle;

class SkiExhaust : public fw::Component {
 public:
  static constexpr const char* kFlamePath = "Vis/Exhaust";
  static constexpr const char* kRocketPath = "Vis/Ski/Body/Rocket";
  static constexpr float kNozzleOffset = 0.575f;
  static constexpr float kOnTime = 0.125f;
  static constexpr float kOffTime = 1.0f;

  bool mIsPlayer = false;
  fw::GameObject* mFlame = nullptr;
  // The flame's renderer; its own material copy is the one animated, so nothing that copies it later (a fade)
  // can leave this holding a stale one.
  fw::WeakRef<fw::MeshRenderer> mRenderer;

  void Awake() override;
  void Start() override;

 private:
  void OnSetVehicle(Vehicle* inVehicle);
  void OnVisLoaded();
  void OnRaceStart();
  void OnLapsCompleted();
  fw::Routine EngineOn();
  fw::Routine EngineOff();
  void SetOffsetY(float inY);

  fw::RoutineHandle mRoutine;
};

}  // namespace frostwake
