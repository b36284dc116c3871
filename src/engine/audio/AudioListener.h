#pragma once
// The ears of the scene (usually on the camera) and the global listener volume.
#include "engine/scene/Component.h"

namespace fw {

class AudioListener : public Component {
 public:
  // Global volume, 0..1, applied on top of every source.
  static float volume() { return sVolume; }
  static void SetVolume(float v);
  static bool pause() { return sPause; }
  static void SetPause(bool p) { sPause = p; }

  // The listener in use: the most recently enabled live one.
  static AudioListener* current();

  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline float sVolume = 1.0f;
  static inline bool sPause = false;
};

}  // namespace fw
