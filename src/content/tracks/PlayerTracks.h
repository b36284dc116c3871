#pragma once
// The player's own tracks: every track file in the "tracks" folder of the data folder that the track
// reader accepts, raceable one-off beside the game's own (never in the season). A file that is refused is
// left out with one line naming it and its fault; nothing about it stops the game.
#include <string>
#include <string_view>
#include <vector>

namespace frostwake {

struct PlayerTrack {
  std::string scene;  // the file's name without ".json"
  std::string title;  // the name shown: the file's title, else its scene
  std::string path;
};

class PlayerTracks {
 public:
  // More files than any player makes; past this the rest are left out, so a huge folder costs little.
  static constexpr int kMaxTracks = 200;

  // Reads DATA_FOLDER/tracks (in name order) and keeps the tracks that pass; an empty folder name, or
  // no such folder, leaves none.
  static void Scan(const std::string& inDataFolder);
  static void Clear();
  static const std::vector<PlayerTrack>& All();
  static const PlayerTrack* Find(std::string_view inScene);
  // A path the scan found: read with the player's file checks.
  static bool IsPlayerFile(std::string_view inPath);
  // Why a scene name cannot be a player's track (empty when it can): not a plain name, or the name of
  // a track or screen of the game itself.
  static std::string NameFault(std::string_view inScene);
};

}  // namespace frostwake
