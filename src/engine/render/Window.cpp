#include "engine/render/Window.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

#include "engine/platform/SdlLibrary.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WindowInput.h"
#include "engine/scene/Application.h"

// The GL driver and the X libraries keep process-long allocations that they never free; they are not
// ours to fix, and the leak checker would otherwise fail every run that opens a window.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libGLX\nleak:libGL.so\nleak:libgallium\nleak:libLLVM\nleak:dri\nleak:libX11\nleak:libxcb\n"
         "leak:libSDL2\nleak:libdbus\nleak:libEGL\nleak:libglapi\nleak:libudev\nleak:libexpat\n";
}

// The leak checker follows the thread-local blocks of libraries opened at run time (the GL driver;
// SDL and its sound and display libraries too, now that the game opens them with the window) through
// __tls_get_addr, and with some orders of loading it reads a stale block and its tracer crashes at the
// process's exit. What it would find there is the driver's, which the suppressions above waive.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

namespace fw {

bool Window::ShowMessage(const std::string& inTitle, const std::string& inText) {
  auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) return false;
  const SdlFunctions* sdl = LoadSdl();
  // SDL shows a simple message box without being set up first.
  return sdl && sdl->SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, inTitle.c_str(), inText.c_str(), nullptr) == 0;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
  bool display = set("DISPLAY") || set("WAYLAND_DISPLAY");
  if (!display && !options.hidden) {
    error = "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
  if (!LoadSdl(&error)) return nullptr;
  if (options.hidden) Sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Nothing to show on: draw offscreen straight away rather than probing for displays.
  if (!display) Sdl().SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (Sdl().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display available (") + Sdl().SDL_GetError() + ")";
    return nullptr;
  }
  // Keep video and the GL driver loaded for the whole run: reopening them for every window costs
  // time, and a driver unloaded before exit leaves its process-long allocations unnamed to the leak
  // checker's suppressions.
  static bool pinned = false;
  if (!pinned && Sdl().SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    Sdl().SDL_GL_LoadLibrary(nullptr);
    pinned = true;
  }
  // Without a display SDL falls back to drawing offscreen (EGL), which serves hidden windows; a window
  // to play in needs a real display.
  std::string driver = Sdl().SDL_GetCurrentVideoDriver() ? Sdl().SDL_GetCurrentVideoDriver() : "";
  if (!options.hidden && (driver == "offscreen" || driver == "dummy")) {
    error = "no display available (is DISPLAY or WAYLAND_DISPLAY set?)";
    Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // A controller is welcome but not required.
  bool controllers = !options.hidden && Sdl().SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

  Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  Sdl().SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Sdl().SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  std::unique_ptr<Window> w(new Window());
  w->mHidden = options.hidden;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                 (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
  w->mWindow = Sdl().SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
  auto fail = [&](const std::string& what) {
    error = what + " (" + Sdl().SDL_GetError() + ")";
    if (w->mContext) Sdl().SDL_GL_DeleteContext(w->mContext);
    if (w->mWindow) Sdl().SDL_DestroyWindow(w->mWindow);
    w->mContext = nullptr;
    w->mWindow = nullptr;
    w.reset();
    if (controllers) Sdl().SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  };
  if (!w->mWindow) return fail("cannot open a window");
  w->mContext = Sdl().SDL_GL_CreateContext(w->mWindow);
  if (!w->mContext) return fail("OpenGL 3.3 core is not available");
  if (epoxy_gl_version() < 33) return fail("OpenGL 3.3 core is not available");
  w->SetSwapInterval(1);
  w->mInput = std::make_unique<WindowInput>();
  w->mControllers = controllers;
  w->ReadRefreshRate();
  w->ApplyFullScreen();
  Screen::SetSize(w->drawableWidth(), w->drawableHeight());
  w->mClipboard.emplace();
  return w;
}

Window::~Window() {
  mInput.reset();
  if (mContext) Sdl().SDL_GL_DeleteContext(mContext);
  if (mWindow) Sdl().SDL_DestroyWindow(mWindow);
  if (mWindow || mContext) {
    if (mControllers) Sdl().SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

void Window::SetIcon(const Texture2D& inIcon) {
  const int w = inIcon.width(), h = inIcon.height();
  SDL_Surface* surface = Sdl().SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  // The picture's row 0 is its bottom row; the surface's is its top.
  const auto& pixels = inIcon.pixels();
  for (int y = 0; y < h; ++y)
    std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                &pixels[static_cast<size_t>(h - 1 - y) * w], static_cast<size_t>(w) * 4);
  Sdl().SDL_SetWindowIcon(mWindow, surface);
  Sdl().SDL_FreeSurface(surface);
}

int Window::drawableWidth() const {
  int w = 0, h = 0;
  Sdl().SDL_GL_GetDrawableSize(mWindow, &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  Sdl().SDL_GL_GetDrawableSize(mWindow, &w, &h);
  return h;
}

bool Window::SetSwapInterval(int interval) {
  // Asked once per setting: a driver that refuses is not asked again every frame.
  if (interval == mSwapInterval) return mVsync == (interval > 0);
  mSwapInterval = interval;
  bool ok = Sdl().SDL_GL_SetSwapInterval(interval) == 0;
  // Refused: swap at once rather than at whatever the driver last had; the caller paces the frames.
  if (!ok) Sdl().SDL_GL_SetSwapInterval(0);
  mVsync = ok && interval > 0;
  return ok;
}

void Window::ReadRefreshRate() {
  SDL_DisplayMode mode{};
  mRefreshRate = Sdl().SDL_GetWindowDisplayMode(mWindow, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
}

void Window::ToggleFullscreen() {
  Screen::SetFullScreen(!Screen::fullScreen());
  ApplyFullScreen();
}

void Window::ApplyFullScreen() {
  if (mHidden || Screen::fullScreen() == mFullscreen) return;
  bool want = Screen::fullScreen();
  if (want) Sdl().SDL_GetWindowSize(mWindow, &mWindowedWidth, &mWindowedHeight);
  if (Sdl().SDL_SetWindowFullscreen(mWindow, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Screen::SetFullScreen(mFullscreen);  // the setting reads what the window really does
    return;
  }
  mFullscreen = want;
  // Without a window manager nobody puts the old size back.
  if (!want && mWindowedWidth > 0) Sdl().SDL_SetWindowSize(mWindow, mWindowedWidth, mWindowedHeight);
}

void Window::PollEvents() {
  int windowW = 0, windowH = 0;
  Sdl().SDL_GetWindowSize(mWindow, &windowW, &windowH);
  float scale = windowW > 0 ? static_cast<float>(drawableWidth()) / windowW : 1.0f;
  mInput->Update(Sdl().SDL_GetTicks64() / 1000.0);
  ApplyFullScreen();  // the game may have changed the setting since the last poll
  SDL_Event e;
  while (Sdl().SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        Application::Quit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) Application::Quit();
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          Sdl().SDL_GetWindowSize(mWindow, &windowW, &windowH);
          scale = windowW > 0 ? static_cast<float>(drawableWidth()) / windowW : 1.0f;
          Screen::SetSize(drawableWidth(), drawableHeight());
          // The window manager may have changed it on its own (its keys, a double click on the title).
          if (!mHidden) {
            mFullscreen = (Sdl().SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            Screen::SetFullScreen(mFullscreen);
          }
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) mFocusChange = -1;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) mFocusChange = 1;
        if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
          ReadRefreshRate();
        break;
      case SDL_KEYDOWN:
        // Without a window manager nobody turns Alt+F4 into a close request, so do it here.
        if (e.key.keysym.sym == SDLK_F4 && (e.key.keysym.mod & KMOD_ALT)) Application::Quit();
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
        break;
      default:
        break;
    }
    mInput->Handle(e, windowW, windowH, scale);
  }
}

int Window::TakeFocusChange() {
  const int change = mFocusChange;
  mFocusChange = 0;
  return change;
}

void Window::SwapBuffers() { Sdl().SDL_GL_SwapWindow(mWindow); }

}  // namespace fw
