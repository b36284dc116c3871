#include "app/WindowLoop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/FrameStats.h"
#include "app/ScreenshotFolder.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace frostwake {

bool ScreenshotPlan::Write(fw::RenderSystem& renderer) {
  mTaken = true;
  fw::Texture2DPtr picture = renderer.CaptureScreen();
  if (!picture || picture->width() == 0) {
    std::fprintf(stderr, "frostwake: nothing was drawn for the screenshot\n");
    return false;
  }
  if (!picture->WritePNG(mPath)) {
    std::fprintf(stderr, "frostwake: cannot write the screenshot '%s'\n", mPath.c_str());
    return false;
  }
  return true;
}

std::string ScreenshotPlan::MissedMessage() const {
  char text[160];
  std::snprintf(text, sizeof(text), "the run ended at %.2f s, before the screenshot at %.2f s",
                fw::Time::timeAsDouble(), mAt);
  return text;
}

float WindowLoop::FrameTime(double measuredSeconds) {
  return static_cast<float>(std::clamp(measuredSeconds, 0.0, kMaxFrameTime));
}

WindowLoop::Pacing WindowLoop::PacingFor(int targetFrameRate, int refreshRate) {
  const int refresh = refreshRate > 0 ? refreshRate : 60;  // a display that does not say
  if (targetFrameRate <= 0) return {1, refresh};
  // A cap that divides the refresh is kept by waiting for every n-th refresh: even frames, no tearing.
  // Any other cap swaps at once and sleeps to the rate.
  if (targetFrameRate <= refresh && refresh % targetFrameRate == 0) return {refresh / targetFrameRate, targetFrameRate};
  return {0, targetFrameRate};
}

int WindowLoop::Run(double maxSeconds, ScreenshotPlan& screenshot) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  Clock::time_point due = last;
  // The first frame has nothing to measure.
  double dt = 1.0 / PacingFor(fw::Application::targetFrameRate(), mWindow.refreshRate()).framesPerSecond;
  while (true) {
    mWindow.PollEvents();
    if (fw::Application::quitRequested()) break;
    // Desktop games stop when the player turns to another window.
    if (const int change = mWindow.TakeFocusChange()) mLoop.world().SendApplicationFocus(change > 0);
    if (maxSeconds >= 0.0 && fw::Time::timeAsDouble() + 1e-9 >= maxSeconds) break;

    // Read every frame: the player may change it in the options at any time.
    Pacing pacing = PacingFor(fw::Application::targetFrameRate(), mWindow.refreshRate());
    if (mIsUncapped) pacing.swapInterval = 0;
    mWindow.SetSwapInterval(pacing.swapInterval);
    bool keep = screenshot.IsDue(fw::Time::timeAsDouble(), dt);
    mLoop.Frame(static_cast<float>(dt));
    mRenderer.Present(mWindow.drawableWidth(), mWindow.drawableHeight());
    // Before the swap: the frame may be only in the window's back buffer.
    if (keep) return screenshot.Write(mRenderer) ? 0 : 1;
    if (mScreenshots && fw::Input::GetKeyDown(fw::kKeyF12))
      if (fw::Texture2DPtr picture = mRenderer.CaptureScreen()) mScreenshots->SaveAndTell(*picture);
    mWindow.SwapBuffers();
    if (mStats) mStats->OnFrameDone(fw::Time::timeAsDouble());

    // With vsync the swap paces the frames and this sleep is only a guard against drivers whose swap
    // does not really wait; without it the sleep holds frames to the rate rather than spinning.
    // Each frame is due a period after the last was due, so oversleeping one frame does not slow the
    // rate; a frame that ran late starts the count again rather than rushing to catch up.
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>((mWindow.vsync() ? 0.9 : 1.0) / pacing.framesPerSecond));
    due = std::max(due + period, Clock::now() - period);
    if (!mIsUncapped) std::this_thread::sleep_until(due);
    Clock::time_point now = Clock::now();
    dt = FrameTime(std::chrono::duration<double>(now - last).count());
    last = now;
  }
  return 0;
}

}  // namespace frostwake
