// The window's input feeding: keys, the mouse, touches and a gamepad, as SDL reports them. No display
// needed; the gamepad is SDL's virtual one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/render/WindowInput.h"

namespace fw {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

TEST(WindowInputFeed, KeysPointerAndControllerReachTheWindowDevice) {
  Input::Reset();
  WindowInput feed;
  struct {
    SDL_Keycode sdl;
    int code;
  } keys[] = {
      {SDLK_LEFT, kKeyLeftArrow}, {SDLK_RIGHT, kKeyRightArrow}, {SDLK_a, kKeyA},          {SDLK_d, kKeyD},
      {SDLK_ESCAPE, kKeyEscape},  {SDLK_RETURN, kKeyReturn},    {SDLK_SPACE, kKeySpace},  {SDLK_F1, kKeyF1},
      {SDLK_F11, kKeyF11},        {SDLK_UP, kKeyUpArrow},       {SDLK_7, kKeyAlpha0 + 7}, {SDLK_CAPSLOCK, kKeyNone}};
  for (auto k : keys) EXPECT_EQ(KeyCodeFromSdl(k.sdl), k.code) << SDL_GetKeyName(k.sdl);

  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_LEFT;
  feed.Handle(e, 800, 600, 1.0f);
  Input::BeginFrame(0.1f);
  EXPECT_TRUE(Input::GetKeyDown(kKeyLeftArrow));
  EXPECT_LT(Input::GetAxis("Horizontal"), 0.0f);
  e.type = SDL_KEYUP;
  feed.Handle(e, 800, 600, 1.0f);
  Input::BeginFrame(0.1f);
  EXPECT_TRUE(Input::GetKeyUp(kKeyLeftArrow));

  // Window coordinates run down from the top; the engine's pointer runs up from the bottom.
  e = SDL_Event{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 0;
  feed.Handle(e, 800, 600, 2.0f);
  Input::BeginFrame(0.1f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 20);
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 1198);

  // Stick events count only from the controller the feed opened (none here).
  e = SDL_Event{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  e.caxis.value = 30000;
  feed.Handle(e, 800, 600, 1.0f);
  EXPECT_EQ(Input::window().stickX, 0.0f);

  // Losing focus lets go of everything held.
  e = SDL_Event{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_d;
  feed.Handle(e, 800, 600, 1.0f);
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  feed.Handle(e, 800, 600, 1.0f);
  EXPECT_TRUE(Input::window().keysHeld.empty());
  EXPECT_FALSE(Input::window().pointerButtons[0]);
  Input::Reset();
}

SDL_Event Finger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

TEST(WindowInputFeed, TouchesBecomeFingersInPixelsAndTouchesPosingAsTheMouseAreIgnored) {
  Input::Reset();
  WindowInput feed;
  // A 400x300 window drawn at twice its size; SDL gives fingers in fractions of the window from the top.
  feed.Handle(Finger(SDL_FINGERDOWN, 1, 9001, 0.25f, 0.25f), 400, 300, 2.0f);
  feed.Handle(Finger(SDL_FINGERDOWN, 1, 9002, 0.5f, 0.5f), 400, 300, 2.0f);
  feed.Handle(Finger(SDL_FINGERUP, 1, 9001, 0.25f, 0.25f), 400, 300, 2.0f);
  // SDL's mouse made from the first finger, and a touch made from the mouse: neither counts.
  SDL_Event mouse{};
  mouse.type = SDL_MOUSEBUTTONDOWN;
  mouse.button.which = SDL_TOUCH_MOUSEID;
  mouse.button.button = SDL_BUTTON_LEFT;
  feed.Handle(mouse, 400, 300, 2.0f);
  feed.Handle(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.9f, 0.9f), 400, 300, 2.0f);

  Input::BeginFrame(kFrame);
  EXPECT_FALSE(Input::GetMouseButton(0));
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::kBegan);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 450));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).position, Vector2(400, 300));
  // The tap ends a frame after it began.
  Input::BeginFrame(kFrame);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::kEnded);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::kStationary);
  // A new finger takes the smallest id no finger holds.
  feed.Handle(Finger(SDL_FINGERDOWN, 1, 9003, 0.0f, 1.0f), 400, 300, 2.0f);
  Input::BeginFrame(kFrame);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::kBegan);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(0, 0));
  Input::Reset();
}

// SDL's virtual gamepad, plugged in for one test.
class GamepadFeed : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
    index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0 || !SDL_IsGameController(index)) GTEST_SKIP() << "no virtual gamepad: " << SDL_GetError();
    id = SDL_JoystickGetDeviceInstanceID(index);
    feed = std::make_unique<WindowInput>();
  }
  void TearDown() override {
    feed.reset();
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Input::Reset();
  }
  void Button(SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = id;
    e.cbutton.button = static_cast<Uint8>(b);
    feed->Handle(e, 800, 600, 1.0f);
  }
  void Axis(SDL_GameControllerAxis a, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = id;
    e.caxis.axis = static_cast<Uint8>(a);
    e.caxis.value = value;
    feed->Handle(e, 800, 600, 1.0f);
  }
  int index = -1;
  SDL_JoystickID id = -1;
  std::unique_ptr<WindowInput> feed;
};

TEST_F(GamepadFeed, ButtonsAreTheMenuKeysAndTheStickSteersAndSteps) {
  Button(SDL_CONTROLLER_BUTTON_A, true);
  Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  Input::BeginFrame(kFrame);
  EXPECT_TRUE(Input::GetKeyDown(kKeyReturn));
  EXPECT_TRUE(Input::GetKeyDown(kKeyDownArrow));
  Button(SDL_CONTROLLER_BUTTON_A, false);
  Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);

  // B, Back and Start are all Escape: it stays down while any of them is.
  Button(SDL_CONTROLLER_BUTTON_B, true);
  Button(SDL_CONTROLLER_BUTTON_START, true);
  Button(SDL_CONTROLLER_BUTTON_B, false);
  Input::BeginFrame(kFrame);
  Input::BeginFrame(kFrame);
  EXPECT_TRUE(Input::GetKey(kKeyEscape));
  Button(SDL_CONTROLLER_BUTTON_START, false);
  Input::BeginFrame(kFrame);
  EXPECT_TRUE(Input::GetKeyUp(kKeyEscape));

  // The stick's x steers; its y steps through menus past a dead zone, and again while held.
  Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
  Input::BeginFrame(kFrame);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
  Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  Axis(SDL_CONTROLLER_AXIS_LEFTY, 8000);
  Input::BeginFrame(kFrame);
  EXPECT_FALSE(Input::GetKey(kKeyDownArrow)) << "inside the dead zone";
  feed->Update(10.0);
  Axis(SDL_CONTROLLER_AXIS_LEFTY, -25000);
  Input::BeginFrame(kFrame);
  EXPECT_TRUE(Input::GetKeyDown(kKeyUpArrow));
  int steps = 1;
  for (double t = 10.0; t < 11.0; t += kFrame) {
    feed->Update(t);
    Input::BeginFrame(kFrame);
    if (Input::GetKeyDown(kKeyUpArrow)) ++steps;
  }
  // Held a second: the first step, another after 0.4 s, then one every 0.15 s.
  EXPECT_EQ(steps, 5);
  Axis(SDL_CONTROLLER_AXIS_LEFTY, -14000);  // easing back, not yet below the release point
  Input::BeginFrame(kFrame);
  EXPECT_TRUE(Input::GetKey(kKeyUpArrow));
  Axis(SDL_CONTROLLER_AXIS_LEFTY, -2000);
  Input::BeginFrame(kFrame);
  EXPECT_TRUE(Input::GetKeyUp(kKeyUpArrow));

  // Unplugged while held: nothing stays down.
  Button(SDL_CONTROLLER_BUTTON_A, true);
  Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = id;
  feed->Handle(removed, 800, 600, 1.0f);
  Input::BeginFrame(kFrame);
  Input::BeginFrame(kFrame);
  EXPECT_FALSE(Input::GetKey(kKeyReturn));
  EXPECT_EQ(Input::window().stickX, 0.0f);
}

}  // namespace
}  // namespace fw
