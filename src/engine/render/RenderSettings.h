#pragma once
#include "engine/math/Color.h"

namespace fw {

// The scene's lighting and fog, shared by every camera.
class RenderSettings {
 public:
  static inline Color ambientLight{0.42f, 0.46f, 0.52f, 1.0f};
  // Linear fog by distance from the camera, towards fogColor.
  static inline bool fog = true;
  static inline Color fogColor{0.56f, 0.74f, 0.92f, 1.0f};
  static inline float fogStartDistance = 150.0f;
  static inline float fogEndDistance = 900.0f;

  static void Reset() {
    ambientLight = {0.42f, 0.46f, 0.52f, 1.0f};
    fog = true;
    fogColor = {0.56f, 0.74f, 0.92f, 1.0f};
    fogStartDistance = 150.0f;
    fogEndDistance = 900.0f;
  }
};

}  // namespace fw
