#pragma once
// The ears of the scene (usually on the camera) and the global listener volume.
#include "engine/scene/Component.h"

namespace fw {

class AudioListener : public Component {
 public:
  // Global volume, 0..1, applied on top of every source.
  static float volume();
  static void SetVolume(float v);
  static bool pause();
  static void SetPause(bool p);

  // The listener in use: the most recently enabled live one.
  static AudioListener* current();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace fw
