#pragma once
// The track scenes, as the season lists them. Scene registration belongs to the scene flow; it calls
// BuildTrackScene from the builder it registers for each of these names.
#include <array>
#include <string>

#include "game/race/RaceSchedule.h"

namespace frostwake {

inline constexpr std::array<const char*, RaceSchedule::kTrackCount> kTrackScenes = [] {
  std::array<const char*, RaceSchedule::kTrackCount> scenes{};
  for (size_t i = 0; i < scenes.size(); ++i) scenes[i] = RaceSchedule::kTracks[i].mScene;
  return scenes;
}();

// Builds the track of that scene (data/tracks/<name>.json) into the running world. A file that is
// missing, does not parse or breaks what the game relies on is logged once and nothing is built.
void BuildTrackScene(const std::string& sceneName);
// The same, saying whether the track was built.
bool TryBuildTrackScene(const std::string& sceneName);

}  // namespace frostwake
