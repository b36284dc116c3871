// How a window run paces its frames for each frame-rate setting, and turns their times into game frames.
#include <gtest/gtest.h>

#include "app/FixedStepClock.h"
#include "app/ReplayControls.h"
#include "app/WindowLoop.h"
#include "engine/input/KeyCode.h"

namespace frostwake {
namespace {

TEST(WindowLoopPacing, TheDisplaysRefreshByDefaultAndCapsThatDivideItKeepVsync) {
  struct Case {
    int target, refresh, interval, fps;
  } cases[] = {
      {-1, 60, 1, 60},  {0, 144, 1, 144},                     // no target: every refresh
      {30, 60, 2, 30},  {60, 120, 2, 60}, {30, 30, 1, 30},    // every n-th refresh
      {30, 144, 0, 30}, {50, 60, 0, 50},  {240, 60, 0, 240},  // swap at once, sleep to the rate
      {-1, 0, 1, 60},   {30, 0, 2, 30},                       // a display that does not say: 60
  };
  for (const Case& c : cases) {
    WindowLoop::Pacing p = WindowLoop::PacingFor(c.target, c.refresh);
    EXPECT_EQ(p.swapInterval, c.interval) << c.target << " at " << c.refresh;
    EXPECT_EQ(p.framesPerSecond, c.fps) << c.target << " at " << c.refresh;
  }
}

// Whatever the display's rate, a second of wall time is 30 game frames of 1/30 s at real speed.
TEST(FixedStepClock, ASecondOfAnyDisplayRateIsThirtyGameFramesTimesTheSpeed) {
  struct Case {
    double displayRate, speed;
    int frames;
  } cases[] = {
      {60, 1, 30},   {144, 1, 30}, {30, 1, 30},   {75, 1, 30}, {24, 1, 30},  // every rate, the same game time
      {60, 0.5, 15}, {60, 2, 60},  {60, 0.25, 8}, {60, 0, 0},                // a replay's speeds, and held
  };
  for (const Case& c : cases) {
    FixedStepClock clock;
    clock.SetSpeed(c.speed);
    clock.StepsFor(0.0);  // the frame that runs at once, before any time is measured
    int frames = 0;
    for (int i = 0; i < static_cast<int>(c.displayRate); ++i) frames += clock.StepsFor(1.0 / c.displayRate);
    EXPECT_NEAR(frames, c.frames, 1) << c.displayRate << " Hz at speed " << c.speed;
  }
}

TEST(FixedStepClock, AStallRunsAFewFramesNotABurst) {
  FixedStepClock clock;
  EXPECT_EQ(clock.StepsFor(0.0), 1);
  EXPECT_EQ(clock.StepsFor(5.0), 3);  // counted as a tenth of a second
  EXPECT_EQ(clock.StepsFor(-1.0), 0);
  EXPECT_GT(clock.SecondsToNextStep(), 0.0);
  EXPECT_EQ(clock.StepsFor(clock.SecondsToNextStep()), 1);
}

TEST(ReplayControls, SpaceHoldsAndResumesArrowsStepTheSpeedWithinItsEnds) {
  FixedStepClock clock;
  ReplayControls controls;
  auto tap = [&](int key) {
    controls.Poll({key}, clock);
    controls.Poll({}, clock);
  };
  tap(fw::kKeySpace);
  EXPECT_TRUE(controls.isHeld());
  EXPECT_EQ(clock.speed(), 0.0);
  controls.Poll({fw::kKeySpace}, clock);
  controls.Poll({fw::kKeySpace}, clock);  // kept down: no second toggle
  EXPECT_FALSE(controls.isHeld());
  EXPECT_EQ(clock.speed(), 1.0);
  controls.Poll({}, clock);
  for (int i = 0; i < 6; ++i) tap(fw::kKeyUpArrow);
  EXPECT_EQ(clock.speed(), 4.0);
  for (int i = 0; i < 9; ++i) tap(fw::kKeyDownArrow);
  EXPECT_EQ(clock.speed(), 0.25);
}

}  // namespace
}  // namespace frostwake
