#pragma once
// A track's sky, sea light and fog while its scene runs: brings its look into the renderer's settings,
// paints the sky behind the world and lays a contact shadow under each racer. Draws nothing headless.
#include <memory>
#include <optional>

#include "content/tracks/TrackLook.h"
#include "engine/scene/Component.h"

namespace fw {
class SkyPass;
}

namespace frostwake {

class TrackAtmosphere : public fw::Component {
 public:
  TrackAtmosphere();
  ~TrackAtmosphere() override;

  TrackLook mLook;
  // The sea's level, when the track has a sea: the sky is not drawn below it.
  std::optional<float> mSeaLevel;
  // The blob under each racer, metres.
  static constexpr float kShadowRadius = 1.6f;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // Brings a look into the renderer's settings (sky, sun glow, sea, fog, ambient).
  static void ApplyLook(const TrackLook& inLook);

 private:
  std::unique_ptr<fw::SkyPass> mSky;
  bool mPassAdded = false;
};

}  // namespace frostwake
