#pragma once
// Turns SDL events into the window's input device: keys, pointer, buttons, touches and the first game
// controller (controllers may come and go while the game runs). The controller reads as keys for the
// menus (A is Return; B, Back and Start are Escape; the d-pad and the left stick's up and down are the
// arrows, up and down repeating while held) and its left stick's x steers.
#include <SDL.h>

#include <map>
#include <set>

#include "engine/input/KeyCode.h"

namespace fw {

// The engine key code for an SDL key, or kKeyNone for keys the engine does not know.
int KeyCodeFromSdl(SDL_Keycode key);

class WindowInput {
 public:
  WindowInput();
  ~WindowInput();
  WindowInput(const WindowInput&) = delete;
  WindowInput& operator=(const WindowInput&) = delete;

  // The window's size and scale map window coordinates to drawable pixels, origin at the lower left.
  void Handle(const SDL_Event& e, int windowWidth, int windowHeight, float scale);
  // The time now, in seconds, for the gamepad's repeating menu steps; called before each frame's events.
  void Update(double nowSeconds);
  // Lets go of everything, as when the window loses focus (no keys stuck down).
  void ReleaseAll();

 private:
  void OpenFirstController();
  void Hold(int source, int key, bool down);
  void ReleaseGamepad();
  void StickY(float value);
  // The engine's finger id for an SDL finger; -1 for one not down unless it is landing.
  int FingerFor(SDL_FingerID sdlFinger, bool landing);

  SDL_GameController* mController = nullptr;
  SDL_JoystickID mControllerId = -1;
  std::map<int, std::set<int>> mHolders;  // key -> who holds it
  std::map<int, double> mRepeatAt;        // gamepad-held up/down -> when it steps again
  int mStickKey = kKeyNone;
  std::map<SDL_FingerID, int> mFingers;
  double mNow = 0.0;
};

}  // namespace fw
