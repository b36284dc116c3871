#include <gtest/gtest.h>

#include <string>

#include "app/FrameStats.h"

namespace frostwake {
namespace {

// The benchmark script reads this line: only frames from the given game time on count, the frame
// that reaches it marking the start.
TEST(FrameStatsTest, CountsTheFramesAfterTheStartAndSaysWhenThereWereNone) {
  FrameStats stats(2.0);
  EXPECT_EQ(stats.Line(), "Frames: no frames measured (from 2.0 s of game time)");
  for (double t : {0.5, 1.0, 1.99}) stats.OnFrameDone(t);
  EXPECT_EQ(stats.frames(), 0);
  for (double t : {2.0, 2.03, 2.06, 2.1}) stats.OnFrameDone(t);
  EXPECT_EQ(stats.frames(), 3);
  const std::string line = stats.Line();
  EXPECT_EQ(line.rfind("Frames: 3 in ", 0), 0u) << line;
  for (const char* part : {" fps, ", " ms CPU a frame, ", " cores (from 2.0 s of game time)"})
    EXPECT_NE(line.find(part), std::string::npos) << line;
}

}  // namespace
}  // namespace frostwake
