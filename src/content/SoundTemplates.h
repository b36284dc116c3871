#pragma once
// The game's sounds: the placeholder clips, the music loops, the game's mixer, the service bridge's
// settings, the template "Game/Sounds" with one sound source per name the game plays and the music
// player's template.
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
inline constexpr const char* kMenuMusicPath = "Audio/Music/Menu";
inline constexpr const char* kRaceMusicPath = "Audio/Music/Race";
// The one music player: a looping, flat source on the mixer's "Music" group, with VoSoundMusic.
inline constexpr const char* kMusicPlayerPath = "Audio/MusicPlayer";
// The music sits under the game's own sounds.
inline constexpr float kMusicVolume = 0.4f;

// Registers the clips, the music, the mixer, "LoomDeckSettings", "Game/Sounds" and the music player.
// Safe to call more than once.
void RegisterSoundTemplates();

}  // namespace frostwake
