// How a window run paces its frames for each frame-rate setting.
#include <gtest/gtest.h>

#include "app/WindowLoop.h"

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

}  // namespace
}  // namespace frostwake
