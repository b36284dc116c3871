#include "engine/render/WindowInput.h"

#include "engine/input/Input.h"

namespace fw {

int KeyCodeFromSdl(SDL_Keycode key) {
  // SDL numbers printable keys by their (lower-case) ASCII code, as the engine does.
  if (key >= 32 && key <= 126) return (key >= 'A' && key <= 'Z') ? key - 'A' + 'a' : key;
  if (key >= SDLK_F1 && key <= SDLK_F12) return kKeyF1 + (key - SDLK_F1);
  switch (key) {
    case SDLK_BACKSPACE:
      return kKeyBackspace;
    case SDLK_TAB:
      return kKeyTab;
    case SDLK_RETURN:
      return kKeyReturn;
    case SDLK_ESCAPE:
      return kKeyEscape;
    case SDLK_DELETE:
      return kKeyDelete;
    case SDLK_KP_ENTER:
      return kKeyKeypadEnter;
    case SDLK_UP:
      return kKeyUpArrow;
    case SDLK_DOWN:
      return kKeyDownArrow;
    case SDLK_RIGHT:
      return kKeyRightArrow;
    case SDLK_LEFT:
      return kKeyLeftArrow;
    case SDLK_INSERT:
      return kKeyInsert;
    case SDLK_HOME:
      return kKeyHome;
    case SDLK_END:
      return kKeyEnd;
    case SDLK_PAGEUP:
      return kKeyPageUp;
    case SDLK_PAGEDOWN:
      return kKeyPageDown;
    case SDLK_RSHIFT:
      return kKeyRightShift;
    case SDLK_LSHIFT:
      return kKeyLeftShift;
    case SDLK_RCTRL:
      return kKeyRightControl;
    case SDLK_LCTRL:
      return kKeyLeftControl;
    case SDLK_RALT:
      return kKeyRightAlt;
    case SDLK_LALT:
      return kKeyLeftAlt;
    default:
      return kKeyNone;
  }
}

WindowInput::WindowInput() { OpenFirstController(); }

WindowInput::~WindowInput() {
  if (mController) SDL_GameControllerClose(mController);
  Input::window() = InputDevice();
}

void WindowInput::OpenFirstController() {
  if (mController) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    if ((mController = SDL_GameControllerOpen(i))) {
      mControllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(mController));
      return;
    }
  }
}

void WindowInput::ReleaseAll() {
  InputDevice& d = Input::window();
  d.keysHeld.clear();
  for (bool& b : d.pointerButtons) b = false;
  d.stickX = 0.0f;
}

void WindowInput::Handle(const SDL_Event& e, int windowHeight, float scale) {
  InputDevice& d = Input::window();
  auto pointerAt = [&](int x, int y) { d.pointer = {x * scale, (windowHeight - 1 - y) * scale}; };
  auto button = [](Uint8 sdlButton) {
    switch (sdlButton) {
      case SDL_BUTTON_LEFT:
        return 0;
      case SDL_BUTTON_RIGHT:
        return 1;
      case SDL_BUTTON_MIDDLE:
        return 2;
      default:
        return -1;
    }
  };
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      int code = KeyCodeFromSdl(e.key.keysym.sym);
      if (code == kKeyNone) break;
      if (e.type == SDL_KEYDOWN)
        d.Press(code);
      else
        d.Release(code);
      break;
    }
    case SDL_MOUSEMOTION:
      pointerAt(e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      pointerAt(e.button.x, e.button.y);
      if (int b = button(e.button.button); b >= 0) d.pointerButtons[b] = e.type == SDL_MOUSEBUTTONDOWN;
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OpenFirstController();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (mController && e.cdevice.which == mControllerId) {
        SDL_GameControllerClose(mController);
        mController = nullptr;
        mControllerId = -1;
        d.stickX = 0.0f;
        OpenFirstController();  // another one may still be plugged in
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (mController && e.caxis.which == mControllerId && e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        d.stickX = e.caxis.value < 0 ? e.caxis.value / 32768.0f : e.caxis.value / 32767.0f;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
      break;
    default:
      break;
  }
}

}  // namespace fw
