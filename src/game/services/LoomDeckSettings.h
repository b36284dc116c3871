#pragma once
// The service bridge's settings asset ("LoomDeckSettings"): the game's mixer and the names of its
// exposed attenuation parameters, in decibels.
#include <string>

#include "engine/scene/Resources.h"

namespace fw {
class AudioMixer;
}

namespace frostwake {

class LoomDeckSettings : public fw::Asset {
 public:
  static constexpr const char* kResourcePath = "LoomDeckSettings";
  static constexpr const char* kDefaultMusicAttn = "GameMusicAttn";
  static constexpr const char* kDefaultSoundFxAttn = "GameSoundFxAttn";

  bool Enabled = true;
  bool DisableOptimization = false;
  fw::AudioMixer* mixer = nullptr;
  std::string mixerMusicAttn = kDefaultMusicAttn;
  std::string mixerSoundFxAttn = kDefaultSoundFxAttn;
};

}  // namespace frostwake
