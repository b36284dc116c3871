#pragma once
// The autopilot's hand on the service's advert: once an advert has been up for a moment, it is
// clicked away, through the same path as the player's click.
#include "engine/scene/GameLoop.h"

namespace frostwake {

class AdvertClicker : public fw::Subsystem {
 public:
  // A player needs a moment to see the advert and reach for it.
  static constexpr double kDelay = 1.0;
  void OnFrameEnd() override;
  int clicks() const { return mClicks; }

 private:
  double mSeenAt = -1.0;
  int mClicks = 0;
};

}  // namespace frostwake
