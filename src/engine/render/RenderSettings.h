#pragma once
#include "engine/math/Color.h"

namespace fw {

// The scene's lighting, sky and fog, shared by every camera.
class RenderSettings {
 public:
  static inline Color ambientLight{0.42f, 0.46f, 0.52f, 1.0f};
  // Linear fog by distance from the camera, towards fogColor.
  static inline bool fog = true;
  static inline Color fogColor{0.56f, 0.74f, 0.92f, 1.0f};
  static inline float fogStartDistance = 150.0f;
  static inline float fogEndDistance = 900.0f;
  // The sky the sea reflects and the sky pass paints: straight up, at the horizon, and the sun's glow.
  static inline Color skyZenith{0.22f, 0.45f, 0.80f, 1.0f};
  static inline Color skyHorizon{0.56f, 0.74f, 0.92f, 1.0f};
  static inline Color sunColor{1.0f, 0.95f, 0.85f, 1.0f};
  // Fraction of the sky under cloud, 0..1.
  static inline float cloudCover = 0.4f;
  // The sea's wave height in metres (drives its shading, not its surface).
  static inline float waveHeight = 0.6f;
  // Low detail drops the clouds, the contact shadows, the sea's finer waves and the glints, for slow
  // machines.
  static inline bool lowDetail = false;

  static void Reset() {
    ambientLight = {0.42f, 0.46f, 0.52f, 1.0f};
    fog = true;
    fogColor = {0.56f, 0.74f, 0.92f, 1.0f};
    fogStartDistance = 150.0f;
    fogEndDistance = 900.0f;
    skyZenith = {0.22f, 0.45f, 0.80f, 1.0f};
    skyHorizon = {0.56f, 0.74f, 0.92f, 1.0f};
    sunColor = {1.0f, 0.95f, 0.85f, 1.0f};
    cloudCover = 0.4f;
    waveHeight = 0.6f;
  }
};

}  // namespace fw
