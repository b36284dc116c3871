#pragma once
// Reads a track file and builds the track into the running world: the pieces with their swept
// surfaces, smooth colliders and racing lines, the finish line, death zones, ice, the water, the
// starting grid, the tutorial marks and the scenery.
#include <string>
#include <string_view>

#include "content/tracks/TrackData.h"

namespace frostwake {

class TrackLoader {
 public:
  // Where track files are looked for. Empty (the default): "tracks" in the game's data folder.
  static void SetDirectory(std::string inDirectory);
  static std::string Directory();
  // Letters, digits and underscores, 1 to 64 of them: the only scene names a track file may have.
  static bool IsPlainName(std::string_view inName);
  // One of the season's tracks, shipped with the game.
  static bool IsShippedScene(std::string_view inScene);
  // The file of a track scene, or empty when there is none. Only plain scene names are accepted; a
  // player's track is found where the scan of the data folder found it.
  static std::string FindFile(std::string_view inScene);

  // Reads and checks a track file. On a fault logs one line naming the file and the fault.
  static bool ReadFile(const std::string& inPath, TrackData& outData);
  // The same, logging nothing: on a fault outFault says what is wrong ("PATH: fault"). A file of the
  // player's (inFromPlayer) is never read through a link at its name.
  static bool ReadFile(const std::string& inPath, TrackData& outData, std::string& outFault, bool inFromPlayer);
  // The most a track file may weigh: the shipped ones are about 100 KB.
  static constexpr unsigned kMaxFileBytes = 16u * 1024u * 1024u;
  static bool Read(std::string_view inScene, TrackData& outData);

  // Builds the track into the running world. If the swept surface breaks the smooth surface's grid,
  // logs the fault, removes what it built and returns false.
  static bool Build(const TrackData& inData, const std::string& inSource);
  // The same, logging nothing: on a fault outFault says what is wrong.
  static bool TryBuild(const TrackData& inData, std::string& outFault);

 private:
  static std::string sDirectory;
};

}  // namespace frostwake
