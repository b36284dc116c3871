#pragma once
// Real-time frames in a window, and the one picture a run may keep (--screenshot).
#include <string>

#include "app/FixedStepClock.h"

namespace fw {
class GameLoop;
class RenderSystem;
class Window;
}  // namespace fw

namespace frostwake {

class FrameStats;
class ScreenshotFolder;
class ReplayControls;

// The frame to keep is the first whose game time reaches the given seconds.
class ScreenshotPlan {
 public:
  ScreenshotPlan() = default;
  ScreenshotPlan(std::string path, double atSeconds) : mPath(std::move(path)), mAt(atSeconds) {}
  bool active() const { return !mPath.empty(); }
  bool taken() const { return mTaken; }
  // Whether the frame about to run, of dt seconds from game time now, is the one to keep.
  bool IsDue(double now, double dt) const { return active() && !mTaken && now + dt + 1e-9 >= mAt; }
  // Writes the frame just drawn as a PNG; false, with a one-line message, if it could not.
  bool Write(fw::RenderSystem& renderer);
  // The message for a run that ended before the frame came.
  std::string MissedMessage() const;

 private:
  std::string mPath;
  double mAt = 0.0;
  bool mTaken = false;
};

class WindowLoop {
 public:
  WindowLoop(fw::GameLoop& loop, fw::Window& window, fw::RenderSystem& renderer)
      : mLoop(loop), mWindow(window), mRenderer(renderer) {}
  // Game frames of the fixed 1/30 s, as many as the measured time needs, until the game quits, maxSeconds of game time
  // have passed (negative: no limit) or the screenshot is written. Returns the exit status.
  int Run(double maxSeconds, ScreenshotPlan& screenshot);

  // Frames as fast as they come, no vsync and no wait (for measuring what a frame costs).
  void SetUncapped(bool inIsUncapped) { mIsUncapped = inIsUncapped; }
  // Told of every frame done; null: none.
  void SetFrameStats(FrameStats* inStats) { mStats = inStats; }
  // Whether the game hears that the window lost or won the focus (and so pauses a race). Off for runs
  // that nobody plays by hand, the autopilot's and replays: their game time must run on to its end.
  void SetTellsFocus(bool inTells) { mTellsFocus = inTells; }
  // Where the screenshot key (F12) keeps the frame it was pressed in; null: the key does nothing.
  void SetScreenshotFolder(const ScreenshotFolder* inFolder) { mScreenshots = inFolder; }
  // The keys that hold and speed up a replay; null: none.
  void SetReplayControls(ReplayControls* inControls) { mControls = inControls; }

  // How frames are paced for a frame-rate setting (0 or less: the display's refresh) on a display.
  struct Pacing {
    int swapInterval = 1;  // refreshes per swap; 0: swap at once
    int framesPerSecond = 60;
  };
  static Pacing PacingFor(int targetFrameRate, int refreshRate);

 private:
  fw::GameLoop& mLoop;
  fw::Window& mWindow;
  fw::RenderSystem& mRenderer;
  bool mIsUncapped = false;
  FrameStats* mStats = nullptr;
  bool mTellsFocus = true;
  const ScreenshotFolder* mScreenshots = nullptr;
  ReplayControls* mControls = nullptr;
  FixedStepClock mClock;
};

}  // namespace frostwake
