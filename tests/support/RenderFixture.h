#pragma once
// A hidden window of a chosen size and the real renderer on a test's game loop, for tests that look at
// pictures. A fixture opens the window first (and skips where there is none), builds its world, then
// puts the renderer on its loop last so it draws what the other subsystems made; after the loop's
// Shutdown it closes. The screen has the window's size in between and the game's size after.
#include <memory>
#include <string>

#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"

namespace testsupport {

class RenderFixture {
 public:
  RenderFixture() = default;
  RenderFixture(const RenderFixture&) = delete;
  RenderFixture& operator=(const RenderFixture&) = delete;
  ~RenderFixture() { Close(); }

  // False, with the reason in whyNot(), where there is no display or no OpenGL to open one on.
  bool Open(int inWidth, int inHeight, const std::string& inTitle = "Frostwake test") {
    mWidth = inWidth;
    mHeight = inHeight;
    mWindow = fw::Window::Open({inWidth, inHeight, true, inTitle}, mWhyNot);
    if (!mWindow) mWhyNot = "no display for rendering tests: " + mWhyNot;
    return mWindow != nullptr;
  }

  // The renderer at the window's size with the default settings, after the subsystems already on the loop.
  fw::RenderSystem* AttachTo(fw::GameLoop& inLoop) {
    fw::Screen::SetSize(mWidth, mHeight);
    fw::RenderSettings::Reset();
    mRenderer = std::make_unique<fw::RenderSystem>();
    mLoop = &inLoop;
    mLoop->AddSubsystem(mRenderer.get());
    return mRenderer.get();
  }

  // Takes the renderer off its loop and closes the window; nothing happens when it never opened.
  void Close() {
    if (!mWindow) return;
    if (mLoop) mLoop->RemoveSubsystem(mRenderer.get());
    mLoop = nullptr;
    mRenderer.reset();
    mWindow.reset();
    fw::RenderSettings::Reset();
    fw::Screen::SetSize(1280, 720);
  }

  // One frame of the loop, as the renderer drew it.
  fw::Texture2DPtr Frame() {
    mLoop->Frame(1.0f / 30.0f);
    return mRenderer->CaptureScreen();
  }

  bool isOpen() const { return mWindow != nullptr; }
  const std::string& whyNot() const { return mWhyNot; }
  fw::RenderSystem* renderer() const { return mRenderer.get(); }
  fw::Window* window() const { return mWindow.get(); }

 private:
  int mWidth = 0, mHeight = 0;
  std::string mWhyNot;
  std::unique_ptr<fw::Window> mWindow;
  std::unique_ptr<fw::RenderSystem> mRenderer;
  fw::GameLoop* mLoop = nullptr;
};

}  // namespace testsupport
