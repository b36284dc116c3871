#pragma once
// The game's window and its OpenGL 3.3 core context (SDL2). A hidden window serves headless runs
// that still want pictures. PollEvents feeds the engine's input and follows the window's size.
#include <memory>
#include <string>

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
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles pending window events: input, resizes (Screen::SetSize follows), F11 for fullscreen,
  // the close button and Alt+F4 (Application::Quit).
  void PollEvents();
  void SwapBuffers();
  void ToggleFullscreen();
  // The picture the desktop shows for the window (task bar, switcher).
  void SetIcon(const Texture2D& inIcon);

  int drawableWidth() const;
  int drawableHeight() const;
  bool hidden() const { return mHidden; }
  bool fullscreen() const { return mFullscreen; }
  // Whether swapping waits for the display (if not, the caller paces frames itself).
  bool vsync() const { return mVsync; }

 private:
  Window() = default;
  SDL_Window* mWindow = nullptr;
  void* mContext = nullptr;
  std::unique_ptr<WindowInput> mInput;
  bool mHidden = false;
  bool mFullscreen = false;
  bool mVsync = false;
  bool mControllers = false;
};

}  // namespace fw
