#pragma once
// The game service's controller tracker: one state per controller slot, refreshed every frame from
// the engine's game controllers, and events for every change to the handlers registered by name.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace frostwake {

struct LDGamepadBoolState {
  bool state = false;
  bool changed = false;
  operator bool() const { return state; }  // NOLINT: reads as its state
};

struct LDGamepadFloatState {
  float state = 0.0f;
  float difference = 0.0f;                  // previous - current
  operator float() const { return state; }  // NOLINT: reads as its state
};

struct LDJoypadState {
  int index = 0;
  LDGamepadBoolState connected;
  LDGamepadFloatState leftThumbStickX, leftThumbStickY, rightThumbStickX, rightThumbStickY, dPadX, dPadY;
  LDGamepadBoolState buttonA, buttonB, buttonX, buttonY, leftTrigger, rightTrigger, leftShoulder, rightShoulder,
      dPadWest, dPadEast, dPadNorth, dPadSouth, command;
  int device = -1;  // the engine's controller id, -1 for none
};

enum class LDJoypadEventSource {
  Analogue,
  Connected,
  Disconnected,
  ButtonADown,
  ButtonAUp,
  ButtonXDown,
  ButtonXUp,
  ButtonYDown,
  ButtonYUp,
  ButtonBDown,
  ButtonBUp,
  LeftThumbstick,
  RightThumbstick,
  DpadNorthUp,
  DpadNorthDown,
  DpadSouthUp,
  DpadSouthDown,
  DpadWestUp,
  DpadWestDown,
  DpadEastUp,
  DpadEastDown,
  LeftTriggerDown,
  LeftTriggerUp,
  RightTriggerDown,
  RightTriggerUp,
  LeftShoulderDown,
  LeftShoulderUp,
  RightShoulderDown,
  RightShoulderUp,
};

struct LDJoypadEvent {
  LDJoypadEventSource source = LDJoypadEventSource::Analogue;
  LDJoypadState joypad;
};

using LDJoypadCallback = std::function<void(const LDJoypadEvent&)>;

class LDJoypadManager : public fw::Component {
 public:
  std::map<std::string, LDJoypadCallback> joypadHandlers;
  std::vector<LDJoypadState> dummyDevice = std::vector<LDJoypadState>(1);
  std::vector<LDJoypadState> joypads;
  LDJoypadEvent evt;

  // The active controller's state, or the all-zero dummy.
  const LDJoypadState& joypad() const;
  // Every slot, or the one-element dummy list when there is none.
  const std::vector<LDJoypadState>& allJoypads() const { return joypads.empty() ? dummyDevice : joypads; }

  void RegisterJoypadCallback(LDJoypadCallback inHandler, const std::string& inName) {
    joypadHandlers[inName] = std::move(inHandler);
  }
  void UnregisterJoypadCallback(const std::string& inName) { joypadHandlers.erase(inName); }

  void Update() override;

 private:
  void Attach(int inDevice);
  void Send(LDJoypadEventSource inSource, const LDJoypadState& inState);
  bool mIsStarted = false;
  std::vector<int> mSeen;  // every device id attached so far, for the attach notification
};

}  // namespace frostwake
