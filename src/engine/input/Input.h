#pragma once
// Keys, the "Horizontal" axis, the pointer, touches, the accelerometer and gamepads. Devices (the window
// with its gamepad, the scripted device of tests and the autopilot) record what happens between frames;
// each frame Input takes the next view of every device, so pressed and released are true for exactly
// one frame. A key or button pressed and released within one frame is down (and held) that frame and
// up the next; a finger that lands and lifts within one frame has begun that frame and ended the next.
#include <initializer_list>
#include <string_view>

#include "engine/input/InputDevice.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameLoop.h"

namespace fw {

class Input {
 public:
  static bool GetKey(int key);
  static bool GetKeyDown(int key);
  static bool GetKeyUp(int key);
  static bool anyKeyDown();
  // "Horizontal": the arrows and the two steering keys (A and D unless set otherwise; moving towards the
  // held direction at 3 units a second, back at 3, snapping through zero), or a gamepad stick, or the
  // scripted value. Other names read 0.
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);

  // The steering keys beside the arrows; kKeyNone leaves only the arrows on that side.
  static void SetSteerKeys(int inLeft, int inRight);
  static int steerLeftKey();
  static int steerRightKey();
  // The lowest-numbered key pressed this frame, kKeyNone when none was.
  static int firstKeyDown();

  static Vector2 mousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static int touchCount();
  static Touch GetTouch(int index);
  static Vector3 acceleration();

  // Keys a panel over the game takes while it has the keyboard (the debug overlay's navigation):
  // from the next frame they reach none of the readers above, and a taken key is no steering arrow.
  // The panel reads them with GetTakenKey/GetTakenKeyDown. Taking none gives them back; a key still
  // held then is not a fresh press.
  static void TakeKeys(std::initializer_list<int> inKeys);
  static void ReleaseTakenKeys();
  static bool GetTakenKey(int key);
  static bool GetTakenKeyDown(int key);

  // The devices. The window feeds the first, tests and the autopilot the scripted one.
  static InputDevice& window();
  static InputDevice& scripted();

  // Takes this frame's snapshot; the input subsystem calls it at the start of each frame.
  static void BeginFrame(float dt);
  static void Reset();
};

// Frame hook that snapshots input at the start of each frame.
class InputSystem : public Subsystem {
 public:
  void OnFrameStart() override;
};

}  // namespace fw
