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
  // Through a tight bend the aim moves on to a point further along the line, which takes the bend on
  // a shorter path than tracing the line's middle: from no shift where the far point lies
  // mTightBendAngle off the nose to the whole way mTightBendSpan degrees beyond that. Gentle bends,
  // as the ovals' are, are traced as before. 0: never.
  float mFarLookAhead = 0.0f;
  float mTightBendAngle = 16.0f;
  float mTightBendSpan = 4.0f;
  // The most of the way to the far point the aim moves (a less practised driver cuts less).
  float mFarShare = 1.0f;
  // How far towards the line's outer edge the aim swings in a bend, as a share of the way (a less
  // practised driver runs wide: a longer path): from none on a straight to all of it where the line
  // turns kWideBendAngle degrees over the next stretch. 0: never (no extra look-up).
  float mWideShare = 0.0f;
  static constexpr float kWideBendAngle = 5.0f;
  // A far point higher or lower than this share of its distance (in a loop, past a drop) is not aimed at.
  static constexpr float kMaxFarSlope = 0.3f;

  // The turn value in [-1, 1] for this frame; 0 when the racer is off the track.
  float Steer(Vehicle& inVehicle);

 private:
  TrackLine::Info mInfo;
  TrackLine::Info mFarInfo;
  TrackLine::Info mHereInfo;
  TrackLine::Info mBendInfo;
  float mLastTurn = 0.0f;
};

}  // namespace frostwake
