#pragma once
// The race's water spray: a splash where a racer (or the player's crash) meets the sea, and a
// wake thrown up behind the player's ski while it runs fast on the track or on the sea. The baked sequences play
// through VoSphPlayer and are drawn together, as one water surface, by one VoWaterParticleRenderer. Needs the sea
// ("/Ocean"); on a scene without one it does nothing.
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace fw {
class PointBuffer;
}

namespace frostwake {

class Vehicle;
class VoSphPlayer;
class VoWaterParticleRenderer;

class SprayEffects : public fw::Component {
 public:
  static constexpr const char* kSplashDir = "/Spray/Splash/Bake/";
  static constexpr const char* kWakeDir = "/Spray/Wake/Bake/";
  static constexpr int kMaxSplashes = 4;
  static constexpr float kSplashScale = 1.2f;
  static constexpr float kWakeScale = 0.45f;
  // The wake shows while the ski is this fast, grounded or this close above the sea.
  static constexpr float kWakeHeight = 1.5f;
  static constexpr float kWakeSpeed = 6.0f;
  // A crash this far above the sea or nearer throws up a splash.
  static constexpr float kCrashSplashHeight = 3.0f;

  SprayEffects();
  ~SprayEffects() override;

  void Start() override;
  void LateUpdate() override;

  // Starts a splash at a point on the sea (the oldest one makes room when all are playing).
  void Splash(fw::Vector3 inPosition);
  int activeSplashes() const;
  bool isWakePlaying() const;
  // The points of the last frame, as the renderer gets them. With no renderer (headless) they are made
  // only when asked for here.
  const fw::PointBuffer& points() const;

 private:
  struct Racer {
    fw::WeakRef<Vehicle> vehicle;
    fw::Vector3 position, lastPosition;
    fw::Quaternion rotation;
    bool isPlayer = false;
    bool hasPosition = false;
    bool wasOverSea = true;
    bool isGrounded = false;
  };
  struct Effect {
    VoSphPlayer* player = nullptr;
    fw::Vector3 origin;
    int order = 0;       // start order, to reuse the oldest
    int firstFrame = 0;  // the player's frame count when it started
  };

  void WatchRacers();
  void OnCrash(fw::Vector3 inPosition);
  void UpdateRacers();
  void Gather();

  std::unique_ptr<fw::PointBuffer> mPoints;
  std::vector<Racer> mRacers;
  std::vector<Effect> mSplashes;
  Effect mWake;
  fw::Vector3 mWakeUp{0, 1, 0}, mWakeBack{0, 0, -1};
  VoWaterParticleRenderer* mRenderer = nullptr;
  float mSeaHeight = 0;
  bool mHasSea = false;
  bool mWatching = false;
  bool mPointsStale = false;  // the last frame's points are not made yet
  int mStarted = 0;
  std::vector<fw::Vector3> mScratch;
};

}  // namespace frostwake
