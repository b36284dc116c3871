#pragma once
// Keeps the racer in the picture: when the track's surface or ice stands between the racer and the
// place the template gives the rendering camera (inside a loop, round a tight bend), the camera is
// drawn in along the line to the racer, at once, and eases back out once the line is clear. It moves
// the picture only: the camera's own placement is put back at the end of every frame, so the follow,
// the shake and the race never see it.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace fw {
class Transform;
}

namespace frostwake {

class PlayerCameraSight : public fw::Component {
 public:
  // Looks from about the skier's chest, clear of the surface the racer stands on.
  static constexpr float kPivotHeight = 1.2f;
  // Rays run this far apart round the line of sight, so the camera's near plane stays out of a wall
  // the middle ray only grazes.
  static constexpr float kProbeRadius = 0.45f;
  // How far short of the wall the camera stops.
  static constexpr float kWallMargin = 0.35f;
  // The closest the camera comes to the pivot, as a share of its full distance.
  static constexpr float kMinReach = 0.08f;
  // Easing back out: the share of the remaining way covered per second.
  static constexpr float kEaseOutRate = 3.0f;

  // Share of the full distance the camera stands at now: 1 is the template's place.
  float mReach = 1.0f;
  fw::Transform* mCamera = nullptr;

  // How far along inDirection (unit) from inOrigin the line stays clear of the track, up to inLength.
  static float ClearDistance(const fw::Vector3& inOrigin, const fw::Vector3& inDirection, float inLength);

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  fw::Routine PutBack();

  fw::Vector3 mPlacedLocal;
  bool mIsMoved = false;
};

}  // namespace frostwake
