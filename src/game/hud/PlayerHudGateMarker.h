#pragma once
// In a gate race, points the way to the next gate while it is off the screen: a marker at the edge
// of the screen, with an arrow and the distance to it. The arrow follows the racing line towards the gate
// rather than the straight line to it, which on a winding or crossing track runs over the water.
#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/track/TrackLine.h"

namespace fw {
class Text;
class Transform;
}  // namespace fw

namespace frostwake {

class Vehicle;
class PlayerGate;

class PlayerHudGateMarker : public fw::Component {
 public:
  static constexpr const char* kPath = "Canvas/Safe area/GateMarker";
  // Keeps the marker off the very edge of the screen, as a share of the screen's size.
  static constexpr float kEdgeMargin = 0.07f;

  enum class Edge { kLeft, kRight, kTop, kBottom };
  struct Placement {
    bool mIsShown = false;
    fw::Vector2 mAnchor;  // 0..1 across and up the screen
    Edge mEdge = Edge::kBottom;
  };

  // Where the marker goes for a gate at inViewport (the camera's viewport point: x, y 0..1 on the
  // screen, z the depth in front of the camera): on the screen's inset frame, on the line from the
  // middle of the screen towards the gate.
  static Placement Place(const fw::Vector3& inViewport);
  // Shown while the gate at inGateViewport is off the screen, on the edge towards inWayViewport (the way
  // to ride there), which may itself be on the screen.
  static Placement PlaceTowards(const fw::Vector3& inGateViewport, const fw::Vector3& inWayViewport);
  // How far along the racing line the way is read: never further than the gate itself.
  static constexpr float kWayAhead = 25.0f;
  static constexpr float kWayAheadMin = 4.0f;
  // The gate the player rides for next: the nearest one still ahead, other than the one just passed.
  static const fw::Transform* NextGate(const fw::Transform& inRacer, uint64_t inLastHitId);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  void OnEndRace();

 private:
  void Hide();
  // A point on the racing line up to inAhead metres ahead of the racer; the gate itself when the racer
  // is on no piece of track.
  fw::Vector3 WayTowards(const fw::Vector3& inGate, float inAhead);

  fw::Text* mText = nullptr;
  fw::WeakRef<Vehicle> mVehicle;
  fw::WeakRef<PlayerGate> mPlayerGate;
  bool mIsActive = false;
  TrackLine::Info mLineInfo;
};

}  // namespace frostwake
