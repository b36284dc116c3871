#pragma once
// The game's window and its OpenGL 3.3 core context (SDL2). A hidden window serves headless runs
// that still want pictures. PollEvents feeds the engine's input and follows the window's size.
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Clipboard.h"

struct SDL_Window;

namespace fw {

class Texture2D;
class WindowInput;

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool hidden = false;
  std::string title = "Frostwake";
};

class Window {
 public:
  // Null, with a one-line reason in error, when there is no display or no OpenGL 3.3.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  // A message box for an error that stops the game before its window opens; it waits for the player
  // to close it. False when there is no display to show it on.
  static bool ShowMessage(const std::string& inTitle, const std::string& inText);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles pending window events: input, resizes (Screen::SetSize follows), F11 for fullscreen,
  // the close button and Alt+F4 (Application::Quit); first it follows Screen::fullScreen().
  void PollEvents();
  // Whether the window lost or gained the keyboard since the last call: -1 lost (the last change was a
  // loss), 1 gained, 0 neither.
  int TakeFocusChange();
  void SwapBuffers();
  // Flips Screen::fullScreen() and applies it now.
  void ToggleFullscreen();
  // The picture the desktop shows for the window (task bar, switcher).
  void SetIcon(const Texture2D& inIcon);

  int drawableWidth() const;
  int drawableHeight() const;
  bool hidden() const { return mHidden; }
  // Whether the window fills the screen now. Hidden windows (pictures for tests and headless runs)
  // keep their size whatever the setting says.
  bool fullscreen() const { return mFullscreen; }
  // Display refreshes between swaps: 0 swaps at once, 1 waits for the display, 2 for every other
  // refresh. False when the driver refuses.
  bool SetSwapInterval(int interval);
  // Whether swapping waits for the display (if not, the caller paces frames itself).
  bool vsync() const { return mVsync; }
  // The refresh rate of the display the window is on (60 when the display does not say).
  int refreshRate() const { return mRefreshRate; }

 private:
  Window() = default;
  void ApplyFullScreen();
  void ReadRefreshRate();
  SDL_Window* mWindow = nullptr;
  void* mContext = nullptr;
  std::unique_ptr<WindowInput> mInput;
  bool mHidden = false;
  bool mFullscreen = false;
  bool mVsync = false;
  int mSwapInterval = -1;
  int mRefreshRate = 60;
  int mWindowedWidth = 0, mWindowedHeight = 0;  // the size to go back to from fullscreen
  bool mControllers = false;
  std::optional<Clipboard::WindowHold> mClipboard;  // from the moment it is open
  int mFocusChange = 0;
};

}  // namespace fw
