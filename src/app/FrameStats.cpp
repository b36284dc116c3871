/*
 * Measures a span by keeping the clock readings at its two ends; Line works out the averages from
 * them.
 */
#include "app/FrameStats.h"

#include <time.h>

#include <cstdio>

namespace frostwake {

namespace {
double Seconds(clockid_t inClock) {
  timespec t{};
  clock_gettime(inClock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

double FrameStats::ProcessCpuSeconds() { return Seconds(CLOCK_PROCESS_CPUTIME_ID); }
// The monotonic clock is unaffected by changes to the system's date.
double FrameStats::WallSeconds() { return Seconds(CLOCK_MONOTONIC); }

void FrameStats::OnFrameDone(double inGameSeconds) {
  const double wall = WallSeconds();
  const double cpu = ProcessCpuSeconds();
  // Summed frame times can land a hair below the start, so 2.9999999999 counts as 3.0.
  if (inGameSeconds + 1e-9 < mFrom) return;
  // The frame that reaches the start only marks it: the frames after it are the ones measured.
  if (!mStarted) {
    mStarted = true;
    mWallStart = wall;
    mCpuStart = cpu;
    return;
  }
  ++mFrames;
  mWallEnd = wall;
  mCpuEnd = cpu;
}

std::string FrameStats::Line() const {
  char text[200];
  // Also keeps the division by mFrames below from dividing by zero.
  if (mFrames == 0) {
    std::snprintf(text, sizeof(text), "%sno frames measured (from %.1f s of game time)", kLine, mFrom);
    return text;
  }
  // 600 frames in 10 s using 12 s of CPU give 60 fps, 20 ms a frame and 1.20 cores.
  const double wall = mWallEnd - mWallStart;
  const double cpu = mCpuEnd - mCpuStart;
  std::snprintf(text, sizeof(text),
                "%s%d in %.2f s: %.1f fps, %.2f ms CPU a frame, %.2f cores (from %.1f s of game time)", kLine, mFrames,
                wall, wall > 0.0 ? mFrames / wall : 0.0, cpu * 1000.0 / mFrames, wall > 0.0 ? cpu / wall : 0.0, mFrom);
  return text;
}

}  // namespace frostwake
