#pragma once
// Turns SDL events into the window's input device: keys, pointer, buttons and the first game
// controller's left stick (controllers may come and go while the game runs).
#include <SDL.h>

namespace fw {

// The engine key code for an SDL key, or kKeyNone for keys the engine does not know.
int KeyCodeFromSdl(SDL_Keycode key);

class WindowInput {
 public:
  WindowInput();
  ~WindowInput();
  WindowInput(const WindowInput&) = delete;
  WindowInput& operator=(const WindowInput&) = delete;

  // windowHeight and scale map window coordinates to drawable pixels, origin at the lower left.
  void Handle(const SDL_Event& e, int windowHeight, float scale);
  // Lets go of everything, as when the window loses focus (no keys stuck down).
  void ReleaseAll();

 private:
  void OpenFirstController();
  SDL_GameController* mController = nullptr;
  SDL_JoystickID mControllerId = -1;
};

}  // namespace fw
