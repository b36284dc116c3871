#pragma once
// How long a window run takes to show something: the first frame on the screen, and the hub's
// first frame, each logged once with the wall-clock milliseconds since the process started (the
// kernel's start time, so loading the program's libraries counts too). bench/startup_timing.sh
// reads these lines.
#include <string>

#include "engine/scene/GameLoop.h"

namespace frostwake {

class StartupTiming : public fw::Subsystem {
 public:
  static constexpr const char* kFirstFrameLine = "Startup: first frame drawn after ";
  static constexpr const char* kHubFrameLine = "Startup: hub's first frame drawn after ";

  // Wall-clock milliseconds since this process started.
  static double MillisecondsSinceProcessStart();

  // A frame is on the screen once the loop comes round again (its picture was presented and
  // swapped after the last frame's end), so the lines are written at the start of the next frame.
  void OnFrameStart() override;
  void OnFrameEnd() override;

 private:
  bool mFrameDone = false;
  bool mHubFrameDone = false;
  bool mFirstLogged = false;
  bool mHubLogged = false;
};

}  // namespace frostwake
