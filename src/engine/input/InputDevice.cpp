#include "engine/input/InputDevice.h"

#include <utility>

namespace fw {
namespace {

// Far more changes than any frame brings; only a device nobody reads piles up this many.
constexpr size_t kMaxPendingEdges = 1024;

InputEdge Edge(InputEdge::Kind kind, int code, bool down, TouchPhase phase = TouchPhase::kBegan, Vector2 at = {}) {
  InputEdge e;
  e.kind = kind;
  e.code = code;
  e.down = down;
  e.phase = phase;
  e.position = at;
  return e;
}

bool Lifts(TouchPhase phase) { return phase == TouchPhase::kEnded || phase == TouchPhase::kCanceled; }

}  // namespace

void InputDevice::Record(const InputEdge& e) {
  if (edges.size() >= kMaxPendingEdges) edges.clear();  // the held state below still stands
  edges.push_back(e);
}

void InputDevice::Press(int key) {
  if (!keysHeld.insert(key).second) return;
  Record(Edge(InputEdge::Kind::kKey, key, true));
}

void InputDevice::Release(int key) {
  if (!keysHeld.erase(key)) return;
  Record(Edge(InputEdge::Kind::kKey, key, false));
}

void InputDevice::ReleaseAll() {
  std::set<int> keys = keysHeld;
  for (int k : keys) Release(k);
  for (int b = 0; b < 3; ++b) ReleaseButton(b);
  std::map<int, Vector2> fingers = mFingersDown;
  for (const auto& [id, at] : fingers) EndTouch(id, at, true);
  stickX = 0.0f;
}

void InputDevice::PressButton(int button) {
  if (button < 0 || button >= 3 || pointerButtons[button]) return;
  pointerButtons[button] = true;
  Record(Edge(InputEdge::Kind::kButton, button, true, TouchPhase::kBegan, pointer));
}

void InputDevice::ReleaseButton(int button) {
  if (button < 0 || button >= 3 || !pointerButtons[button]) return;
  pointerButtons[button] = false;
  Record(Edge(InputEdge::Kind::kButton, button, false, TouchPhase::kEnded, pointer));
}

void InputDevice::BeginTouch(int fingerId, Vector2 at) {
  // A finger that lands again without having lifted: the old touch ends first.
  if (mFingersDown.count(fingerId)) EndTouch(fingerId, mFingersDown[fingerId], true);
  mFingersDown[fingerId] = at;
  Record(Edge(InputEdge::Kind::kTouch, fingerId, true, TouchPhase::kBegan, at));
}

void InputDevice::MoveTouch(int fingerId, Vector2 at) {
  auto it = mFingersDown.find(fingerId);
  if (it == mFingersDown.end() || it->second == at) return;
  it->second = at;
  Record(Edge(InputEdge::Kind::kTouch, fingerId, true, TouchPhase::kMoved, at));
}

void InputDevice::EndTouch(int fingerId, Vector2 at, bool canceled) {
  if (!mFingersDown.erase(fingerId)) return;
  Record(Edge(InputEdge::Kind::kTouch, fingerId, false, canceled ? TouchPhase::kCanceled : TouchPhase::kEnded, at));
}

void InputDevice::AdvanceFrame(DeviceFrame& frame) {
  // Fingers lifted last frame are gone; the others stand still unless an edge says otherwise.
  for (auto it = frame.fingers.begin(); it != frame.fingers.end();) {
    if (Lifts(it->second.phase)) {
      it = frame.fingers.erase(it);
    } else {
      it->second.phase = TouchPhase::kStationary;
      it->second.deltaPosition = {0, 0};
      ++it;
    }
  }

  std::set<std::pair<InputEdge::Kind, int>> changed;
  bool pointerFromEdge = false;
  size_t taken = 0;
  // In order, and stopping at the first change that must wait, so changes never overtake each other.
  for (; taken < edges.size(); ++taken) {
    const InputEdge& e = edges[taken];
    const std::pair<InputEdge::Kind, int> what{e.kind, e.code};
    if (changed.count(what)) break;
    switch (e.kind) {
      case InputEdge::Kind::kKey:
        if (e.down)
          frame.keys.insert(e.code);
        else
          frame.keys.erase(e.code);
        changed.insert(what);
        break;
      case InputEdge::Kind::kButton:
        frame.buttons[e.code] = e.down;
        frame.pointer = e.position;
        pointerFromEdge = true;
        changed.insert(what);
        break;
      case InputEdge::Kind::kTouch: {
        if (e.phase == TouchPhase::kBegan) {
          frame.fingers[e.code] = Touch{e.code, e.position, {0, 0}, TouchPhase::kBegan};
          changed.insert(what);
          break;
        }
        auto it = frame.fingers.find(e.code);
        if (it == frame.fingers.end()) break;
        Touch& t = it->second;
        t.deltaPosition += e.position - t.position;
        t.position = e.position;
        // Moves run together into one; a lift is a change of its own.
        if (e.phase == TouchPhase::kMoved) {
          t.phase = TouchPhase::kMoved;
        } else {
          t.phase = e.phase;
          changed.insert(what);
        }
        break;
      }
    }
  }
  edges.erase(edges.begin(), edges.begin() + static_cast<std::ptrdiff_t>(taken));

  if (edges.empty()) {
    // All caught up: what was written straight into the held state counts as it stands.
    frame.keys = keysHeld;
    for (int b = 0; b < 3; ++b) frame.buttons[b] = pointerButtons[b];
    for (auto& [id, t] : frame.fingers)
      if (!Lifts(t.phase) && !mFingersDown.count(id)) t.phase = TouchPhase::kCanceled;
  }
  if (!pointerFromEdge) frame.pointer = pointer;
}

}  // namespace fw
