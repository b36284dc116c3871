#pragma once
// Turns the hub's displayed ski about its upright axis, so every side of the paint shows. With an
// idle animation on the same object the animation carries the turn (and the skier's idle moves),
// and the turntable only runs its clock round and round.
#include "engine/scene/Component.h"

namespace frostwake {

class VoPhysicsJointAnimation;

class HubTurntable : public fw::Component {
 public:
  static constexpr const char* kIdleDir = "Animations/";
  static constexpr const char* kIdleFile = "HubIdle.txt";
  // The controls the idle file poses, in its order, as paths below the displayed ski ("" is the ski).
  static constexpr const char* kIdleControls[] = {"", "Vis/Ski/Body", "Vis/Ski/Body/Head", "Vis/Ski/Body/LeftUpperArm",
                                                  "Vis/Ski/Body/RightUpperArm"};

  float mDegreesPerSecond = 24.0f;

  void Start() override;
  void Update() override;

 private:
  VoPhysicsJointAnimation* mIdle = nullptr;
};

}  // namespace frostwake
