#pragma once
// What a window run's frames cost (--frame-stats): from a moment of game time on, the frames, the
// wall time and the process's CPU time (every thread: the software renderer's and the audio mixer's
// too), written as one line at the end. bench/window_frame.sh reads it.
#include <string>

namespace frostwake {

class FrameStats {
 public:
  static constexpr const char* kLine = "Frames: ";

  explicit FrameStats(double inFromSeconds = 0.0) : mFrom(inFromSeconds) {}
  // After each frame, with the game time it reached.
  void OnFrameDone(double inGameSeconds);
  int frames() const { return mFrames; }
  // "Frames: 812 in 8.02 s: 101.2 fps, 14.3 ms CPU a frame, 1.45 cores (from 3.0 s of game time)"
  std::string Line() const;

  // This process's CPU seconds, all threads.
  static double ProcessCpuSeconds();
  static double WallSeconds();

 private:
  double mFrom;
  bool mStarted = false;
  int mFrames = 0;
  double mWallStart = 0.0, mCpuStart = 0.0, mWallEnd = 0.0, mCpuEnd = 0.0;
};

}  // namespace frostwake
