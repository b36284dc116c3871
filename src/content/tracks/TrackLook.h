#pragma once
// How each track's world looks: its sky and sun, its sea, the fog of distance and the colours of its
// surface marks, so each track can be told from one picture. Render-only: nothing here touches a race.
#include <string_view>

#include "engine/math/Color.h"

namespace frostwake {

struct TrackLook {
  std::string_view mScene;
  fw::Color mSkyZenith, mSkyHorizon;
  fw::Color mSunColor;
  float mSunPitch = 50.0f, mSunYaw = -30.0f;  // degrees; the sun's light travels this way
  float mSunIntensity = 1.0f;
  fw::Color mAmbient;
  float mCloudCover = 0.4f;
  fw::Color mSeaColor;
  float mWaveHeight = 0.6f;
  float mFogStart = 150.0f, mFogEnd = 900.0f;
  fw::Color mSurfaceTint;  // multiplies the snow
  fw::Color mEdgeColor;    // the edge bands and the racing line's chevrons
  fw::Color mGroundSnow, mGroundRock;
};

// The look of a track scene; a scene without one of its own gets the plain daylight look.
const TrackLook& TrackLookFor(std::string_view inScene);

}  // namespace frostwake
