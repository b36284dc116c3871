#pragma once
// Steers a racer along the racing line: asks the piece under it for the line a little ahead and
// turns towards that point. Shared by the stand-in computer racers and the autopilot.
#include "game/track/TrackLine.h"

namespace frostwake {

class Vehicle;

class LineFollower {
 public:
  // World units ahead along the line that the racer aims at.
  float mLookAhead = 40.0f;
  // Heading error (degrees) that gives a full turn.
  float mFullTurnAngle = 25.0f;

  // The turn value in [-1, 1] for this frame; 0 when the racer is off the track.
  float Steer(Vehicle& inVehicle);

 private:
  TrackLine::Info mInfo;
  float mLastTurn = 0.0f;
};

}  // namespace frostwake
