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
  // The file of a track scene, or empty when there is none. Only plain scene names are accepted.
  static std::string FindFile(std::string_view inScene);

  // Reads and checks a track file. On a fault logs one line naming the file and the fault.
  static bool ReadFile(const std::string& inPath, TrackData& outData);
  static bool Read(std::string_view inScene, TrackData& outData);

  // Builds the track into the running world. If the swept surface breaks the smooth surface's grid,
  // logs the fault, removes what it built and returns false.
  static bool Build(const TrackData& inData, const std::string& inSource);

 private:
  static std::string sDirectory;
};

}  // namespace frostwake
