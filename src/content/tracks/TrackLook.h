#pragma once
// How a track's world looks: its sky and sun, its sea, the fog of distance, the colours of its surface
// marks and of its ground, so each track can be told from one picture. It comes from the track's file
// ("look"); a file that gives none, or leaves a key out, gets the plain daylight below. Render-only:
// nothing here touches a race.
#include "engine/math/Color.h"

namespace frostwake {

struct TrackLook {
  fw::Color mSkyZenith{0.22f, 0.45f, 0.80f}, mSkyHorizon{0.56f, 0.74f, 0.92f};
  fw::Color mSunColor{1.0f, 0.95f, 0.85f};
  float mSunPitch = 50.0f, mSunYaw = -30.0f;  // degrees; the sun's light travels this way
  float mSunIntensity = 1.0f;
  fw::Color mAmbient{0.42f, 0.46f, 0.52f};
  float mCloudCover = 0.4f;
  fw::Color mSeaColor{0.05f, 0.25f, 0.45f};
  float mWaveHeight = 0.6f;
  float mFogStart = 150.0f, mFogEnd = 900.0f;
  fw::Color mSurfaceTint{1, 1, 1};            // multiplies the snow
  fw::Color mEdgeColor{0.35f, 0.55f, 0.85f};  // the edge bands and the racing line's chevrons
  fw::Color mGroundSnow{0.92f, 0.95f, 1.0f}, mGroundRock{0.45f, 0.42f, 0.40f};
};

}  // namespace frostwake
