#pragma once
// Turns the wall time a window's frames take into whole game frames of the fixed 1/30 s a headless
// run uses, so a race in a window is the same race as headless whatever the display's rate.
namespace frostwake {

class FixedStepClock {
 public:
  static constexpr double kStep = 1.0 / 30.0;
  // A longer gap (a dragged window, a debugger) counts as this much: the game slows down rather than
  // running a burst of frames to catch up.
  static constexpr double kMaxGap = 0.1;
  static constexpr int kMaxStepsAtOnce = 4;

  // The game frames due after measuredSeconds more of wall time, at the current speed.
  int StepsFor(double measuredSeconds);
  // Wall seconds until the next game frame is due (0 when one is due now).
  double SecondsToNextStep() const;
  // The game time owed towards the next frame: leftover() / kStep is how far the display is between
  // the last frame and the next.
  double leftover() const { return mOwed; }

  // 1 plays in real time; 0.5 at half speed; 0 holds the game where it is.
  void SetSpeed(double inSpeed) { mSpeed = inSpeed < 0.0 ? 0.0 : inSpeed; }
  double speed() const { return mSpeed; }

 private:
  double mOwed = kStep;  // the first frame runs at once
  double mSpeed = 1.0;
};

}  // namespace frostwake
