/*
 * Translates SDL events into calls on the shared device from Input::window(). Keyboard, controller
 * buttons and the stick's up and down all go through Hold, which tracks the sources holding each
 * key, so that, repeats aside, the device sees one press at the first hold and one release at the
 * last. Update sets the clock by which Hold schedules repeats, so it has to run before a frame's
 * events reach Handle. Losing the focus or the controller drops the holds concerned.
 */
#include "engine/render/WindowInput.h"

#include "engine/input/Input.h"
#include "engine/platform/SdlLibrary.h"

namespace fw {

int KeyCodeFromSdl(SDL_Keycode key) {
  // SDL numbers printable keys by their (lower-case) ASCII code, as the engine does.
  if (key >= 32 && key <= 126) return (key >= 'A' && key <= 'Z') ? key - 'A' + 'a' : key;
  // SDL numbers F1 to F12 consecutively, so the offset carries over: F3 gives kKeyF1 + 2.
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

namespace {

// Who holds a key down: the keyboard, a controller button or the stick. A key stays down while any holds it.
constexpr int kKeyboard = 0;
constexpr int kStick = 1;
// The offset keeps buttons apart from the two sources above: SDL numbers button A 0, which would
// otherwise pass for the keyboard.
int ButtonSource(int sdlButton) { return 100 + sdlButton; }
bool IsGamepad(int source) { return source != kKeyboard; }

// The stick's up/down counts past the first and stops counting below the second, so it does not flicker.
constexpr float kStickPress = 0.5f;
constexpr float kStickRelease = 0.35f;
// Menu navigation held on the gamepad steps again after a pause, then steadily.
constexpr double kRepeatDelay = 0.4;
constexpr double kRepeatInterval = 0.15;

// Buttons may share a key. Each is its own source in Hold, so letting go of B while Start is down
// leaves Escape held.
int KeyForButton(int sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A:
      return kKeyReturn;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
    case SDL_CONTROLLER_BUTTON_START:
      return kKeyEscape;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return kKeyUpArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return kKeyDownArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return kKeyLeftArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return kKeyRightArrow;
    default:
      return kKeyNone;
  }
}

// The Sint16 range is lopsided, so each side has its own divisor: -32768 gives exactly -1 and
// 32767 exactly 1.
float StickValue(Sint16 value) { return value < 0 ? value / 32768.0f : value / 32767.0f; }

}  // namespace

WindowInput::WindowInput() { OpenFirstController(); }

WindowInput::~WindowInput() {
  if (mController) Sdl().SDL_GameControllerClose(mController);
  Input::window() = InputDevice();
}

void WindowInput::OpenFirstController() {
  if (mController) return;
  for (int i = 0; i < Sdl().SDL_NumJoysticks(); ++i) {
    if (!Sdl().SDL_IsGameController(i)) continue;
    if ((mController = Sdl().SDL_GameControllerOpen(i))) {
      // The loop index is only a place in SDL's current device list; button, axis and removal
      // events carry the instance id, so that is kept for comparing.
      mControllerId = Sdl().SDL_JoystickInstanceID(Sdl().SDL_GameControllerGetJoystick(mController));
      return;
    }
  }
}

void WindowInput::ReleaseAll() {
  // With the holders forgotten too, a key-up that arrives later finds nothing to erase and sends
  // no second release.
  mHolders.clear();
  mRepeatAt.clear();
  mStickKey = kKeyNone;
  mFingers.clear();
  Input::window().ReleaseAll();
}

void WindowInput::Hold(int source, int key, bool down) {
  if (key == kKeyNone) return;
  InputDevice& d = Input::window();
  std::set<int>& holders = mHolders[key];
  if (down) {
    // Key-down events that SDL repeats for a held key fail the insert and press nothing.
    if (holders.insert(source).second && holders.size() == 1) d.Press(key);
    // Without the count check, pushing the stick while the d-pad holds the same arrow would put
    // the next step off by another 0.4 s.
    if (IsGamepad(source) && (key == kKeyUpArrow || key == kKeyDownArrow) && !mRepeatAt.count(key))
      mRepeatAt[key] = mNow + kRepeatDelay;
  } else if (holders.erase(source) && holders.empty()) {
    d.Release(key);
  }
  // Checked after presses and releases alike: repeating ends with the last gamepad source, even if
  // the keyboard still holds the key.
  bool gamepadHolds = false;
  for (int s : holders) gamepadHolds = gamepadHolds || IsGamepad(s);
  if (!gamepadHolds) mRepeatAt.erase(key);
}

void WindowInput::ReleaseGamepad() {
  // Hold erases from the sets walked here, so the pairs are copied out before any is released.
  std::vector<std::pair<int, int>> held;
  for (const auto& [key, holders] : mHolders)
    for (int s : holders)
      if (IsGamepad(s)) held.push_back({s, key});
  for (const auto& [source, key] : held) Hold(source, key, false);
  mStickKey = kKeyNone;
  Input::window().stickX = 0.0f;
}

void WindowInput::Update(double nowSeconds) {
  mNow = nowSeconds;
  InputDevice& d = Input::window();
  for (auto& [key, at] : mRepeatAt) {
    if (mNow < at) continue;
    // Held by the keyboard too: the keyboard's hold stands, as keys do not repeat.
    if (mHolders[key].count(kKeyboard)) continue;
    // Sent straight to the device, this makes a fresh press while mHolders still records the hold.
    d.Release(key);
    d.Press(key);
    // Counted from now, not from the time that was due, so a long frame gives one step and no
    // burst. A key pressed at 10.0 s steps at the first update from 10.4 s on, then at least 0.15
    // s later.
    at = mNow + kRepeatInterval;
  }
}

int WindowInput::FingerFor(SDL_FingerID sdlFinger, bool landing) {
  auto it = mFingers.find(sdlFinger);
  if (it != mFingers.end()) return it->second;
  if (!landing) return -1;
  // The smallest id no finger uses, so ids stay small and are reused as fingers lift.
  int id = 0;
  // Each pass compares one candidate with all ids in use: with 0 and 2 taken, 0 fails and 1 is
  // returned.
  for (bool taken = true; taken;) {
    taken = false;
    for (const auto& [f, used] : mFingers) taken = taken || used == id;
    if (taken) ++id;
  }
  mFingers[sdlFinger] = id;
  return id;
}

void WindowInput::Handle(const SDL_Event& e, int windowWidth, int windowHeight, float scale) {
  InputDevice& d = Input::window();
  // Window y grows downwards from 0, so in a window 720 high the top row becomes 719 before
  // scaling and the bottom row 0.
  auto pointerAt = [&](int x, int y) { d.pointer = {x * scale, (windowHeight - 1 - y) * scale}; };
  // SDL gives touch positions as fractions of the window, hence the multiplication by its size.
  auto fingerAt = [&](float x, float y) { return Vector2{x * windowWidth * scale, (1.0f - y) * windowHeight * scale}; };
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
    case SDL_KEYUP:
      Hold(kKeyboard, KeyCodeFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      // SDL also reports a touch as a mouse; the touch itself is what counts.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      pointerAt(e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      pointerAt(e.button.x, e.button.y);
      if (int b = button(e.button.button); b >= 0) {
        if (e.type == SDL_MOUSEBUTTONDOWN)
          d.PressButton(b);
        else
          d.ReleaseButton(b);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // And the other way round: a mouse reported as a touch is already the mouse.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      int id = FingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      Vector2 at = fingerAt(e.tfinger.x, e.tfinger.y);
      if (e.type == SDL_FINGERDOWN) {
        d.BeginTouch(id, at);
      } else if (e.type == SDL_FINGERMOTION) {
        d.MoveTouch(id, at);
      } else {
        d.EndTouch(id, at);
        mFingers.erase(e.tfinger.fingerId);
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // In this event SDL's which is a device index, not an instance id; the list is simply
      // scanned again.
      OpenFirstController();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (mController && e.cdevice.which == mControllerId) {
        Sdl().SDL_GameControllerClose(mController);
        mController = nullptr;
        mControllerId = -1;
        // No button-up will come from a controller that is gone, so its holds end here, before
        // another one is opened.
        ReleaseGamepad();
        OpenFirstController();  // another one may still be plugged in
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (mController && e.cbutton.which == mControllerId)
        Hold(ButtonSource(e.cbutton.button), KeyForButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (!mController || e.caxis.which != mControllerId) break;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) d.stickX = StickValue(e.caxis.value);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) StickY(StickValue(e.caxis.value));
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
      break;
    default:
      break;
  }
}

void WindowInput::StickY(float value) {
  // SDL's stick y grows downwards.
  int key = mStickKey;
  // For example, -0.6 takes Up, -0.4 lies between the thresholds and keeps it, and -0.3 lets it
  // go.
  if (value <= -kStickPress)
    key = kKeyUpArrow;
  else if (value >= kStickPress)
    key = kKeyDownArrow;
  else if (value > -kStickRelease && value < kStickRelease)
    key = kKeyNone;
  if (key == mStickKey) return;
  // The old arrow goes before the new one is pressed, so a flick from end to end never holds both.
  if (mStickKey != kKeyNone) Hold(kStick, mStickKey, false);
  mStickKey = key;
  if (key != kKeyNone) Hold(kStick, key, true);
}

}  // namespace fw
