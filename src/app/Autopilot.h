#pragma once
// Plays the game as a player would: steers the player's racer along the racing line through the
// same "Horizontal" axis a player moves (on phones: the touch slider's value or the tilt), so the
// player's input handling runs unchanged; in a gate race it rides for the opening of the gate ahead,
// as far as a player sees it. Its screen clicker presses the menus' buttons, the tutorial panels and
// the advert away.
#include <cstdint>

#include "app/AutopilotHandicap.h"
#include "app/ScreenClicker.h"
#include "content/LineFollower.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace fw {
class Transform;
}

namespace frostwake {

class Vehicle;

class Autopilot : public fw::Component {
 public:
  // How far ahead a gate is taken as the one to ride through, and how wide the look is.
  static constexpr float kGateSightDistance = 160.0f;
  static constexpr float kGateSightSlope = 0.7f;  // sideways reach per unit ahead
  static constexpr float kGateFullTurnAngle = 20.0f;
  // How far along the line it looks through a tight bend (the follower's own look-ahead is for the
  // rest): tracing the line's middle there loses ground to every computer racer.
  static constexpr float kFarLookAhead = 240.0f;

  // inSeed varies the clicker's human delays and the weaker driver's errors with the run; inSkill
  // (0..1) is how well it drives, 1 as well as it can.
  explicit Autopilot(unsigned inSeed = 1, float inSkill = 1.0f) : mClicker(inSeed), mSeed(inSeed), mSkill(inSkill) {}

  void Update() override;
  void OnDisable() override;

  // The nearest gate ahead of the racer that runs the same way, or null. Gates are what the player
  // sees of a gate race: their places on the track.
  static const fw::Transform* NextGateAhead(const fw::Transform& inRacer);
  // The turn towards the middle of a gate's opening.
  static float SteerForGate(const fw::Transform& inRacer, const fw::Transform& inGate);

 private:
  LineFollower mFollower;
  ScreenClicker mClicker;
  AutopilotHandicap mHandicap;
  fw::WeakRef<Vehicle> mVehicle;
  unsigned mSeed = 1;
  float mSkill = 1.0f;
  uint64_t mRaces = 0;  // races driven so far: each has errors of its own
  bool mIsTouching = false;
};

}  // namespace frostwake
