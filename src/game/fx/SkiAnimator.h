#pragma once
// Poses the skin's "Turn" animation from the racer's steering: scrubbed, never played, easing towards
// the turn (0 full left, 0.5 straight, 1 full right).
#include "engine/scene/Component.h"

namespace fw {
class Animator;
}

namespace frostwake {

class Vehicle;

class SkiAnimator : public fw::Component {
 public:
  static constexpr const char* kAnimatedPath = "Vis/Ski";
  static constexpr const char* kTurnState = "Turn";
  static constexpr float kEaseRate = 6.0f;

  fw::Animator* mAnimator = nullptr;
  float mT = 0.5f;
  float mGoalT = 0.5f;

  void Awake() override;
  void Update() override;

  void OnTurn(float inTurn);

 private:
  void OnSetVehicle(Vehicle* inVehicle);
  void OnVisLoaded();
};

}  // namespace frostwake
