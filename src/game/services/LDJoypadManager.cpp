/*
 * Turns polled controller snapshots into joypad states and events. Update polls, binds newly seen
 * controllers to slots, refreshes every slot and then sends the events for what changed. SetBool
 * and SetFloat keep the change since the previous poll beside the new value, and the event pass
 * depends on that. Registered handlers receive the events through Send, while joypad() gives
 * direct access to the active controller's state.
 */
#include "game/services/LDJoypadManager.h"

#include <algorithm>

#include "engine/input/GameControllers.h"

namespace frostwake {
using namespace fw;

namespace {

void SetBool(LDGamepadBoolState& ioState, bool inNow) {
  ioState.changed = ioState.state != inNow;
  ioState.state = inNow;
}

// The difference is old minus new: moving from 0.25 to 0.75 gives -0.5. The event pass only tests
// it against zero.
void SetFloat(LDGamepadFloatState& ioState, float inNow) {
  ioState.difference = ioState.state - inNow;
  ioState.state = inNow;
}

// The result points into inAll, so it must not outlive that vector.
const GameControllerSnapshot* Find(const std::vector<GameControllerSnapshot>& inAll, int inId) {
  for (const GameControllerSnapshot& s : inAll)
    if (s.id == inId) return &s;
  return nullptr;
}

}  // namespace

// A negative active id, or one that no slot holds, yields the dummy state. The reference may point
// into joypads, which Update can clear or grow, so it should not be kept across updates.
const LDJoypadState& LDJoypadManager::joypad() const {
  const int active = GameControllers::activeId();
  for (const LDJoypadState& s : joypads)
    if (active >= 0 && s.device == active) return s;
  return dummyDevice[0];
}

void LDJoypadManager::Attach(int inDevice) {
  for (LDJoypadState& slot : joypads)
    if (slot.device == inDevice || !slot.connected.state) {
      slot.device = inDevice;
      return;
    }
  LDJoypadState slot;
  slot.device = inDevice;
  joypads.push_back(slot);
}

// The single evt member is refilled for every event with a copy of the slot's state. Handlers run
// while Update iterates over joypads, so that vector must not be resized from one.
void LDJoypadManager::Send(LDJoypadEventSource inSource, const LDJoypadState& inState) {
  evt.source = inSource;
  evt.joypad = inState;
  // A copy: a handler may register or unregister others.
  const auto handlers = joypadHandlers;
  for (const auto& [name, handler] : handlers)
    if (handler) handler(evt);
}

void LDJoypadManager::Update() {
  const std::vector<GameControllerSnapshot> all = GameControllers::Poll();
  // The first update drops any slots already present. This has to come before the attach pass, or
  // it would discard the slots just bound.
  if (!mIsStarted) {
    mIsStarted = true;
    joypads.clear();
  }
  // The attach notification: a device seen for the first time (and attached) gets a slot.
  for (const GameControllerSnapshot& s : all) {
    // A device listed but not yet attached is not marked as seen, so it is bound on the later poll
    // that shows it attached.
    if (!s.attached || std::find(mSeen.begin(), mSeen.end(), s.id) != mSeen.end()) continue;
    mSeen.push_back(s.id);
    Attach(s.id);
  }

  for (size_t i = 0; i < joypads.size(); ++i) {
    LDJoypadState& p = joypads[i];
    p.index = static_cast<int>(i);
    const GameControllerSnapshot* s = Find(all, p.device);
    const bool connected = s && s->attached;
    SetBool(p.connected, connected);
    GameControllerSnapshot zero;
    // A disconnected slot goes through the same setters with a default snapshot, so a button held
    // when the controller vanished changes to released and its Up event follows Disconnected.
    const GameControllerSnapshot& c = connected ? *s : zero;
    SetFloat(p.leftThumbStickX, c.leftX);
    // Both vertical stick axes are flipped: 0.5 in the snapshot is stored as -0.5.
    SetFloat(p.leftThumbStickY, -c.leftY);
    SetFloat(p.rightThumbStickX, c.rightX);
    SetFloat(p.rightThumbStickY, -c.rightY);
    // Right alone gives 1, left alone -1, and both together 0.
    SetFloat(p.dPadX, static_cast<float>(c.dpadRight) - static_cast<float>(c.dpadLeft));
    SetFloat(p.dPadY, static_cast<float>(c.dpadUp) - static_cast<float>(c.dpadDown));
    SetBool(p.buttonA, c.a);
    SetBool(p.buttonB, c.b);
    SetBool(p.buttonX, c.x);
    SetBool(p.buttonY, c.y);
    // The analog triggers act as buttons here; exactly 0.5 still counts as released.
    SetBool(p.leftTrigger, c.leftTrigger > 0.5f);
    SetBool(p.rightTrigger, c.rightTrigger > 0.5f);
    SetBool(p.leftShoulder, c.leftShoulder);
    SetBool(p.rightShoulder, c.rightShoulder);
    SetBool(p.dPadWest, c.dpadLeft);
    SetBool(p.dPadEast, c.dpadRight);
    SetBool(p.dPadNorth, c.dpadUp);
    SetBool(p.dPadSouth, c.dpadDown);
    SetBool(p.command, c.start);
  }

  using E = LDJoypadEventSource;
  // Events go out in a second pass, so a handler that looks at another slot already finds this
  // poll's values there.
  for (const LDJoypadState& p : joypads) {
    if (p.connected.changed) Send(p.connected ? E::Connected : E::Disconnected, p);
    const struct {
      const LDGamepadBoolState& state;
      E down, up;
    } buttons[] = {{p.buttonA, E::ButtonADown, E::ButtonAUp},
                   {p.buttonB, E::ButtonBDown, E::ButtonBUp},
                   {p.buttonX, E::ButtonXDown, E::ButtonXUp},
                   {p.buttonY, E::ButtonYDown, E::ButtonYUp},
                   {p.leftShoulder, E::LeftShoulderDown, E::LeftShoulderUp},
                   {p.rightShoulder, E::RightShoulderDown, E::RightShoulderUp},
                   {p.leftTrigger, E::LeftTriggerDown, E::LeftTriggerUp},
                   {p.rightTrigger, E::RightTriggerDown, E::RightTriggerUp},
                   {p.dPadEast, E::DpadEastDown, E::DpadEastUp},
                   {p.dPadWest, E::DpadWestDown, E::DpadWestUp},
                   {p.dPadNorth, E::DpadNorthDown, E::DpadNorthUp},
                   {p.dPadSouth, E::DpadSouthDown, E::DpadSouthUp}};
    for (const auto& b : buttons)
      if (b.state.changed) Send(b.state ? b.down : b.up, p);
    // One event covers both axes of a stick, and a stick held still sends none.
    if (p.leftThumbStickX.difference != 0.0f || p.leftThumbStickY.difference != 0.0f) Send(E::LeftThumbstick, p);
    if (p.rightThumbStickX.difference != 0.0f || p.rightThumbStickY.difference != 0.0f) Send(E::RightThumbstick, p);
  }
}

}  // namespace frostwake
