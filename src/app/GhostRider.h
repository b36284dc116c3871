#pragma once
// The player's best run of a one-off race riding beside him: a see-through skier that follows the
// run's recorded path from the start, a shape only (no body, so it collides with nothing, and not a
// racer, so it is in no places). Lives on an object of the race's scene.
#include "app/Replay.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace fw {
class GameObject;
}

namespace frostwake {

class GhostRider : public fw::Component {
 public:
  static constexpr fw::Color kColor{0.65f, 0.9f, 1.0f, 0.4f};
  // The options' switch (DesktopSettings::ghost).
  static bool IsOn();

  // The run to ride: its path and the frame its race started in.
  void Ride(Replay inBest);
  void Update() override;

 private:
  void Place(double inFrame);

  Replay mBest;
  fw::GameObject* mSkin = nullptr;
  int mFrames = 0;       // this race's frames so far
  int mStartFrame = -1;  // the frame this race started in, once it has
};

}  // namespace frostwake
