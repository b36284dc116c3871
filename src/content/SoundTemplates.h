#pragma once
// The game's sounds: the placeholder clips, the game's mixer, the service bridge's settings and the
// template "Game/Sounds" with one sound source per name the game plays.
#include <string>
#include <vector>

namespace frostwake {

struct SoundDefinition {
  std::string name;
  float length;  // seconds
  bool loop;
  float volume;
  float spatialBlend;  // 0: heard the same everywhere; 1: from where the source stands
};

// Every sound of "Game/Sounds", in template order.
const std::vector<SoundDefinition>& SoundDefinitions();

inline constexpr const char* kClipFolder = "Audio/Clips";
inline constexpr const char* kMixerPath = "Audio/GameMixer";

// Registers the clips, the mixer, "LoomDeckSettings" and "Game/Sounds". Safe to call more than once.
void RegisterSoundTemplates();

}  // namespace frostwake
