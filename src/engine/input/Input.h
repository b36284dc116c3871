#pragma once
// Keys, the "Horizontal" axis, the pointer, touches, the accelerometer and gamepads. Devices (the window,
// a gamepad, the scripted device of tests and the autopilot) write into InputDevice states; each frame
// Input takes a snapshot, so pressed and released are true for exactly one frame.
#include <set>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameLoop.h"

namespace fw {

enum class TouchPhase { kBegan, kMoved, kStationary, kEnded, kCanceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::kBegan;
};

// What one source of input holds right now.
struct InputDevice {
  std::set<int> keysHeld;
  Vector2 pointer;
  bool pointerButtons[3] = {false, false, false};
  std::vector<Touch> touches;
  Vector3 acceleration{0, -1, 0};
  float stickX = 0.0f;         // a gamepad's left stick
  bool hasAxisOverride = false;  // set by the scripted device: the axis value as it stands
  float axisOverride = 0.0f;

  void Press(int key) { keysHeld.insert(key); }
  void Release(int key) { keysHeld.erase(key); }
  void SetAxis(float value) {
    hasAxisOverride = true;
    axisOverride = value;
  }
  void ClearAxis() { hasAxisOverride = false; }
};

class Input {
 public:
  static bool GetKey(int key);
  static bool GetKeyDown(int key);
  static bool GetKeyUp(int key);
  static bool anyKeyDown();
  // "Horizontal": arrows and A/D (moving towards the held direction at 3 units a second, back at 3,
  // snapping through zero), or a gamepad stick, or the scripted value. Other names read 0.
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);

  static Vector2 mousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static int touchCount();
  static Touch GetTouch(int index);
  static Vector3 acceleration();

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
