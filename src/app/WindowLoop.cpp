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
  Clock::time_point lastDrawn = last;
  // Every game frame is the headless one, so the race does not depend on how fast the display is; the
  // pictures between them are drawn between the last two frames (an uncapped run draws every frame as
  // it comes).
  const float step = static_cast<float>(FixedStepClock::kStep);
  mRenderer.SetBlending(!mIsUncapped);
  float drawnAlpha = -1.0f;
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
    // Where the picture is between the last game frame and the next.
    const float alpha =
        mIsUncapped ? 1.0f : static_cast<float>(std::min(1.0, mClock.leftover() / FixedStepClock::kStep));

    // Frames that catch up draw nothing: only the latest is drawn, in the frame (so what reads the
    // picture at its end, a shared screenshot, finds it), blended from the frame before at alpha. The
    // screenshot's frame is drawn as it stands.
    bool keep = false;
    for (int i = 0; i < steps && !keep; ++i) {
      keep = screenshot.IsDue(fw::Time::timeAsDouble(), step);
      mRenderer.SetDrawing(keep || i + 1 == steps);
      mRenderer.blend().SetAlpha(keep ? 1.0f : alpha);
      mLoop.Frame(step);
      if (fw::Application::quitRequested()) break;
    }
    mRenderer.SetDrawing(true);
    if (keep) {
      mRenderer.Present(mWindow.drawableWidth(), mWindow.drawableHeight());
      // Before the swap: the frame may be only in the window's back buffer.
      return screenshot.Write(mRenderer) ? 0 : 1;
    }

    const bool moved = mControls && mControls->wantsDrawing();
    const double sinceDrawn = std::chrono::duration<double>(now - lastDrawn).count();
    // Nothing new to show (a held game), or a picture sooner than the display takes them where its
    // swap does not wait: wait for the next game frame or the next refresh rather than spinning.
    if (steps == 0 && !moved &&
        (alpha == drawnAlpha || sinceDrawn < 0.8 / pacing.framesPerSecond || pacing.swapInterval == 0)) {
      const double refresh = std::max(0.0, 1.0 / pacing.framesPerSecond - sinceDrawn);
      const double next = pacing.swapInterval == 0 || alpha == drawnAlpha ? mClock.SecondsToNextStep() : refresh;
      std::this_thread::sleep_for(std::chrono::duration<double>(std::min(next, mClock.SecondsToNextStep())));
      continue;
    }
    drawnAlpha = alpha;
    lastDrawn = now;
    if (steps == 0) {
      // Between two game frames. A replay's free camera takes the race camera's place for the
      // picture only.
      mRenderer.blend().SetAlpha(alpha);
      if (mControls) mControls->OnRender();
      mRenderer.DrawBetweenFrames();
      if (mControls) mControls->OnFrameEnd();
    }
    mRenderer.Present(mWindow.drawableWidth(), mWindow.drawableHeight());
    // Once for the key, not again for the pictures between its frame and the next.
    if (steps > 0 && mScreenshots && fw::Input::GetKeyDown(fw::kKeyF12))
      if (fw::Texture2DPtr picture = mRenderer.CaptureScreen()) mScreenshots->SaveAndTell(*picture);
    mWindow.SwapBuffers();
    if (mStats) mStats->OnFrameDone(fw::Time::timeAsDouble());
  }
  return 0;
}

}  // namespace frostwake
