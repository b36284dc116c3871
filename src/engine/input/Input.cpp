/*
 * Merges the window's input and scripted input into one state for each frame. InputSystem calls
 * BeginFrame at the frame's start; it advances both devices, keeps the old keys and buttons as the
 * previous ones, sets aside keys taken by a panel and works out the horizontal axis. The key and
 * button getters compare the current and previous sets, so a press or release shows for exactly
 * one frame. BeginFrame must therefore run once a frame, before anything reads input.
 */
#include "engine/input/Input.h"

#include <cmath>
#include <set>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/Time.h"

namespace fw {

struct InputState {
  InputDevice window;
  InputDevice scripted;
  DeviceFrame windowFrame, scriptedFrame;
  // held leaves out taken keys, so the game's key getters and the steering do not see them.
  std::set<int> held, previous;
  bool buttons[3] = {}, previousButtons[3] = {};
  float keyAxis = 0.0f;
  float rawAxis = 0.0f;
  float axis = 0.0f;
  std::vector<Touch> touches;
  // The scripted button was let go this frame: the release happens where the scripted pointer is.
  bool scriptedHeld = false, scriptedReleased = false;
  int steerLeft = kKeyA, steerRight = kKeyD;
  // Keys a panel has taken, and of those what is held now and was held the frame before.
  std::set<int> taken, takenHeld, takenPrevious;
};

namespace {

InputState& S() { return EngineContext::Of(&EngineContext::input); }

void AddTouches(const DeviceFrame& frame, const InputDevice& device, std::vector<Touch>& out) {
  for (const auto& [id, t] : frame.fingers) out.push_back(t);
  out.insert(out.end(), device.touches.begin(), device.touches.end());
}

}  // namespace

InputDevice& Input::window() { return S().window; }
InputDevice& Input::scripted() { return S().scripted; }

void Input::BeginFrame(float dt) {
  InputState& s = S();
  s.window.AdvanceFrame(s.windowFrame);
  s.scripted.AdvanceFrame(s.scriptedFrame);
  // Must come before held is refilled, or no press or release could be detected.
  s.previous = s.held;
  // A key the panel gave back while held was pressed for the panel, not for the game.
  for (int k : s.takenHeld)
    if (!s.taken.count(k)) s.previous.insert(k);
  // The union of both devices: a key counts as held while either one holds it.
  s.held = s.windowFrame.keys;
  s.held.insert(s.scriptedFrame.keys.begin(), s.scriptedFrame.keys.end());
  s.takenPrevious = s.takenHeld;
  s.takenHeld.clear();
  // Moves each taken key from held to takenHeld. A key taken while the game was holding it
  // therefore reads as released to the game in this frame.
  for (int k : s.taken)
    if (s.held.erase(k)) s.takenHeld.insert(k);
  for (int i = 0; i < 3; ++i) {
    s.previousButtons[i] = s.buttons[i];
    s.buttons[i] = s.windowFrame.buttons[i] || s.scriptedFrame.buttons[i];
  }
  s.scriptedReleased = s.scriptedHeld && !s.scriptedFrame.buttons[0];
  s.scriptedHeld = s.scriptedFrame.buttons[0];
  s.touches.clear();
  AddTouches(s.windowFrame, s.window, s.touches);
  AddTouches(s.scriptedFrame, s.scripted, s.touches);

  float target = 0.0f;
  // Left and right together cancel to 0, which counts as rest. A steer key set to kKeyNone is
  // never looked up.
  if (s.held.count(kKeyRightArrow) || (s.steerRight != kKeyNone && s.held.count(s.steerRight))) target += 1.0f;
  if (s.held.count(kKeyLeftArrow) || (s.steerLeft != kKeyNone && s.held.count(s.steerLeft))) target -= 1.0f;
  // Keyboard axis: towards the target at 3 a second, back to rest at 3, snapping through zero.
  constexpr float kSensitivity = 3.0f, kGravity = 3.0f;
  if (target != 0.0f) {
    // Reversing skips the way back to zero: at 0.6 with left pressed and dt 0.1, the axis goes to
    // 0 and then to -0.3 in the same frame.
    if (s.keyAxis * target < 0.0f) s.keyAxis = 0.0f;
    s.keyAxis = Mathf::MoveTowards(s.keyAxis, target, kSensitivity * dt);
  } else {
    s.keyAxis = Mathf::MoveTowards(s.keyAxis, 0.0f, kGravity * dt);
  }
  // The stick pushed further wins; on a tie the scripted one does.
  float stick = std::fabs(s.window.stickX) > std::fabs(s.scripted.stickX) ? s.window.stickX : s.scripted.stickX;
  // Keys beat the stick here, and the stick counts only as a direction: 0.5 gives 1, 0.1 gives 0.
  s.rawAxis = target != 0.0f ? target : (std::fabs(stick) > 0.19f ? Mathf::Sign(stick) : 0.0f);
  // The override beats everything. Otherwise the stronger input wins: a stick at 0.4 loses to a
  // key axis at 0.7.
  if (s.scripted.hasAxisOverride)
    s.axis = Mathf::Clamp(s.scripted.axisOverride, -1.0f, 1.0f);
  else if (std::fabs(stick) > std::fabs(s.keyAxis))
    s.axis = Mathf::Clamp(stick, -1.0f, 1.0f);
  else
    s.axis = s.keyAxis;
}

// Also clears both devices, the taken keys and any changed steer keys, which return to A and D.
void Input::Reset() { S() = InputState(); }

bool Input::GetKey(int key) { return S().held.count(key) > 0; }
bool Input::GetKeyDown(int key) { return S().held.count(key) && !S().previous.count(key); }
bool Input::GetKeyUp(int key) { return !S().held.count(key) && S().previous.count(key); }
bool Input::anyKeyDown() {
  for (int k : S().held)
    if (!S().previous.count(k)) return true;
  return false;
}

float Input::GetAxis(std::string_view name) { return name == "Horizontal" ? S().axis : 0.0f; }
float Input::GetAxisRaw(std::string_view name) {
  if (name != "Horizontal") return 0.0f;
  // The override is read directly, so a change shows here at once, while GetAxis follows at the
  // next BeginFrame.
  if (S().scripted.hasAxisOverride) return Mathf::Clamp(S().scripted.axisOverride, -1.0f, 1.0f);
  return S().rawAxis;
}

void Input::SetSteerKeys(int inLeft, int inRight) {
  S().steerLeft = inLeft;
  S().steerRight = inRight;
}
int Input::steerLeftKey() { return S().steerLeft; }
int Input::steerRightKey() { return S().steerRight; }

int Input::firstKeyDown() {
  // The held set is ordered, so the first new one is the lowest code.
  for (int k : S().held)
    if (!S().previous.count(k)) return k;
  return kKeyNone;
}

// Replaces the earlier selection rather than adding to it. The keys change sides at the next
// BeginFrame, not at once.
void Input::TakeKeys(std::initializer_list<int> inKeys) { S().taken = inKeys; }
void Input::ReleaseTakenKeys() { S().taken.clear(); }
bool Input::GetTakenKey(int key) { return S().takenHeld.count(key) > 0; }
bool Input::GetTakenKeyDown(int key) { return S().takenHeld.count(key) && !S().takenPrevious.count(key); }

Vector2 Input::mousePosition() {
  const InputState& s = S();
  // The scripted pointer also answers in the frame of its release, so a scripted click ends where
  // it was let go.
  return (s.scriptedHeld || s.scriptedReleased) ? s.scriptedFrame.pointer : s.windowFrame.pointer;
}
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().buttons[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().buttons[b] && !S().previousButtons[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && !S().buttons[b] && S().previousButtons[b]; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
  // An index out of range gives a default Touch, so a stale index does not read past the list.
  if (index < 0 || index >= touchCount()) return {};
  return S().touches[index];
}
Vector3 Input::acceleration() {
  const InputState& s = S();
  // The axis override also switches the acceleration to the scripted device.
  return s.scripted.hasAxisOverride ? s.scripted.acceleration : s.window.acceleration;
}

void InputSystem::OnFrameStart() { Input::BeginFrame(Time::deltaTime()); }

}  // namespace fw
