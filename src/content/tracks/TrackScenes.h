#pragma once
// The six track scenes. Scene registration belongs to the scene flow; it calls BuildTrackScene from the
// builder it registers for each of these names.
#include <array>
#include <string>

namespace frostwake {

inline constexpr std::array<const char*, 6> kTrackScenes = {"Oval",       "Infinity", "OvalUp",
                                                            "LoopForest", "Cliff",    "Peak"};

// Builds the track of that scene (data/tracks/<name>.json) into the running world. A file that is
// missing, does not parse or breaks what the game relies on is logged once and nothing is built.
void BuildTrackScene(const std::string& sceneName);
// The same, saying whether the track was built.
bool TryBuildTrackScene(const std::string& sceneName);

}  // namespace frostwake
