#pragma once
// Drives the VoLinePoint on its object at a constant speed, looping, holding or stopping at the end.
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace frostwake {

class VoLinePoint;

class VoLinePointMover : public fw::Component {
 public:
  enum class Repeat { kLoop = 0, kHold = 1, kStop = 2 };

  fw::Event<> HandleEndOfLine;
  fw::Event<float> HandleEndOfLineWithOverage;
  float mVel = 0.0f;
  fw::WeakRef<VoLinePoint> mLinePoint;
  Repeat mRepeat = Repeat::kLoop;

  void Awake() override;
  void Update() override;
  // One step of dt seconds; Update calls it with the frame time.
  void Step(float inDeltaTime);
};

}  // namespace frostwake
