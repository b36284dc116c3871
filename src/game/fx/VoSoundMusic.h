#pragma once
// The one music player of the run: a sound source for a clip loaded by resource path. It outlives
// scene loads; a second one destroys itself.
#include <string_view>

#include "engine/scene/Component.h"

namespace fw {
class AudioSource;
}

namespace frostwake {

class VoSoundMusic : public fw::Component {
 public:
  static VoSoundMusic* sInstance;

  // Replaces the clip with the one at the path (nothing attached when there is none or it is not a clip).
  void LoadMusic(std::string_view inFileDir);
  void UnloadMusic();
  void Play();
  void Pause();
  void Stop();
  void Mute(bool inIsMute);
  bool isMusicLoaded() const;

  fw::AudioSource* source() const { return mSource; }

  void Awake() override;
  void OnDestroy() override;

 private:
  fw::AudioSource* mSource = nullptr;
};

}  // namespace frostwake
