#pragma once
// Fades out another racer while it stands between the race camera and the player's racer, or anywhere
// near the lens (beside it, or past the player when the camera is pulled in), so it never fills the frame, and brings
// it back once it is out of the way. Each of that racer's meshes gets its own copy of its material (made the first time
// it fades), so no other racer changes.
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace fw {
class GameObject;
class MeshRenderer;
}  // namespace fw

namespace frostwake {

class Vehicle;
class VehicleVisLoader;

class PlayerCameraFade : public fw::Component {
 public:
  // How see-through a racer in the way becomes.
  static constexpr float kFadedAlpha = 0.2f;
  // Alpha change per second, both ways: quick, but not a blink.
  static constexpr float kFadeRate = 5.0f;
  // A racer counts as in the way when its middle comes this near the line from camera to player.
  static constexpr float kClearance = 1.6f;
  // A racer this near the camera, in front of it, fills a good part of the frame wherever it is.
  static constexpr float kNearCamera = 5.0f;
  // The racer's middle above its feet.
  static constexpr float kMiddleHeight = 0.9f;

  // Whether a body centred at inPoint blocks the line from inEye to inTarget, or crowds the eye.
  static bool IsInTheWay(const fw::Vector3& inEye, const fw::Vector3& inTarget, const fw::Vector3& inPoint);

  void Awake() override;
  void LateUpdate() override;

  void OnSetVehicle(Vehicle* inVehicle);

  // The current alpha of a racer's visual: 1 when not faded.
  float AlphaOf(const fw::GameObject* inVisual) const;

 private:
  struct FadedPart {
    fw::WeakRef<fw::MeshRenderer> mRenderer;
    float mAlpha = 1.0f;
    bool mWasTransparent = false;
  };
  struct FadedRacer {
    fw::WeakRef<fw::GameObject> mVisual;
    float mAlpha = 1.0f;
    std::vector<FadedPart> mParts;
  };

  FadedRacer* Find(const fw::GameObject* inVisual);
  static void Apply(FadedRacer& inOutRacer);
  static void Restore(FadedRacer& inOutRacer);

  // Frames between looks for racers.
  static constexpr int64_t kLookupFrames = 30;

  fw::WeakRef<Vehicle> mVehicle;
  std::vector<fw::WeakRef<VehicleVisLoader>> mLoaders;
  int64_t mNextLookup = 0;
  std::vector<FadedRacer> mFaded;
};

}  // namespace frostwake
