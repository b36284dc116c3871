#pragma once
// One source of input (the window, the scripted device of tests and the autopilot). Between frames a
// device is told of presses, releases and touches as they happen; it keeps what is held now and, in
// order, every change since the last frame, so a key tapped faster than a frame is still seen.
#include <map>
#include <set>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace fw {

enum class TouchPhase { kBegan, kMoved, kStationary, kEnded, kCanceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::kBegan;
};

// One change, as the device saw it.
struct InputEdge {
  enum class Kind { kKey, kButton, kTouch };
  Kind kind = Kind::kKey;
  int code = 0;  // the key code, the pointer button or the finger id
  bool down = false;
  TouchPhase phase = TouchPhase::kBegan;  // touches only: kBegan, kMoved, kEnded or kCanceled
  Vector2 position;                       // buttons and touches
};

// What a frame sees of a device. Each key, button and finger changes at most once a frame; a change
// that would undo one made this frame waits for the next, so a press and release within one frame
// read as held for that frame and released the next.
struct DeviceFrame {
  std::set<int> keys;
  bool buttons[3] = {false, false, false};
  Vector2 pointer;
  std::map<int, Touch> fingers;  // by finger id, from BeginTouch and the like
};

struct InputDevice {
  std::set<int> keysHeld;
  Vector2 pointer;
  bool pointerButtons[3] = {false, false, false};
  // Touches as they stand this frame, phases and all, for writers that script them frame by frame.
  std::vector<Touch> touches;
  Vector3 acceleration{0, -1, 0};
  float stickX = 0.0f;           // a gamepad's left stick
  bool hasAxisOverride = false;  // set by the scripted device: the axis value as it stands
  float axisOverride = 0.0f;
  // Changes since the last frame that the frames have not taken yet, oldest first.
  std::vector<InputEdge> edges;

  void Press(int key);
  void Release(int key);
  // Lets go of every key and button (the window lost focus), each as a release of its own.
  void ReleaseAll();
  // A pointer button pressed or released where the pointer is now.
  void PressButton(int button);
  void ReleaseButton(int button);
  // A finger (id of the writer's choosing) touching down, moving and lifting, in screen pixels.
  void BeginTouch(int fingerId, Vector2 at);
  void MoveTouch(int fingerId, Vector2 at);
  void EndTouch(int fingerId, Vector2 at, bool canceled = false);
  void SetAxis(float value) {
    hasAxisOverride = true;
    axisOverride = value;
  }
  void ClearAxis() { hasAxisOverride = false; }

  // Moves the frame's view on by one frame: takes the pending changes it may, leaves the rest queued.
  void AdvanceFrame(DeviceFrame& frame);

 private:
  void Record(const InputEdge& e);
  std::map<int, Vector2> mFingersDown;  // where each finger down is now
};

}  // namespace fw
