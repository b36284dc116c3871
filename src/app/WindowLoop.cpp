#include "app/WindowLoop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/FrameStats.h"
#include "app/ReplayControls.h"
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
  // Every game frame is the headless one, so the race does not depend on how fast the display is.
  const float step = static_cast<float>(FixedStepClock::kStep);
  while (true) {
    mWindow.PollEvents();
    if (fw::Application::quitRequested()) break;
    // Desktop games stop when the player turns to another window.
    if (const int change = mWindow.TakeFocusChange(); change && mTellsFocus)
      mLoop.world().SendApplicationFocus(change > 0);
    if (maxSeconds >= 0.0 && fw::Time::timeAsDouble() + 1e-9 >= maxSeconds) break;

    // Read every frame: the player may change it in the options at any time.
    Pacing pacing = PacingFor(fw::Application::targetFrameRate(), mWindow.refreshRate());
    if (mIsUncapped) pacing.swapInterval = 0;
    mWindow.SetSwapInterval(pacing.swapInterval);
    const Clock::time_point now = Clock::now();
    const double wall = std::chrono::duration<double>(now - last).count();
    last = now;
    if (mControls) mControls->Poll(fw::Input::window().keysHeld, mClock, wall);
    const int steps = mIsUncapped ? 1 : mClock.StepsFor(wall);
    if (steps == 0 && mControls && mControls->wantsDrawing()) {
      // A held replay's free camera: the same state drawn from where it has flown to.
      mControls->OnRender();
      mRenderer.OnRender();
      mControls->OnFrameEnd();
      mRenderer.Present(mWindow.drawableWidth(), mWindow.drawableHeight());
      mWindow.SwapBuffers();
      continue;
    }
    if (steps == 0) {
      // Nothing new to draw: wait for the next game frame rather than spinning.
      std::this_thread::sleep_for(std::chrono::duration<double>(mClock.SecondsToNextStep()));
      continue;
    }

    // Frames that catch up draw nothing: only the latest state is shown.
    bool keep = false;
    for (int i = 0; i < steps && !keep; ++i) {
      keep = screenshot.IsDue(fw::Time::timeAsDouble(), step);
      mRenderer.SetDrawing(keep || i + 1 == steps);
      mLoop.Frame(step);
      if (fw::Application::quitRequested()) break;
    }
    mRenderer.SetDrawing(true);
    mRenderer.Present(mWindow.drawableWidth(), mWindow.drawableHeight());
    // Before the swap: the frame may be only in the window's back buffer.
    if (keep) return screenshot.Write(mRenderer) ? 0 : 1;
    if (mScreenshots && fw::Input::GetKeyDown(fw::kKeyF12))
      if (fw::Texture2DPtr picture = mRenderer.CaptureScreen()) mScreenshots->SaveAndTell(*picture);
    mWindow.SwapBuffers();
    if (mStats) mStats->OnFrameDone(fw::Time::timeAsDouble());
  }
  return 0;
}

}  // namespace frostwake
