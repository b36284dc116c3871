#pragma once
// The device's tilt: the accelerometer reading every frame (imitated with the pointer in the editor).
#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace frostwake {

class VoInputTilt : public fw::Component {
 public:
  fw::Event<fw::Vector3> HandleAcceleration;

  fw::Vector3 mAcceleration;
  fw::Vector2 mNormalizedMouse;

  const fw::Vector3& acceleration() const { return mAcceleration; }

  void Update() override;
  // One reading now, so that a reader created this frame is not a frame behind.
  void Read();
};

}  // namespace frostwake
