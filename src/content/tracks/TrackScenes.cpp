#include "content/tracks/TrackScenes.h"

#include "content/tracks/TrackLoader.h"
#include "engine/scene/SceneManager.h"

namespace frostwake {

bool TryBuildTrackScene(const std::string& sceneName) {
  TrackData data;
  bool built = TrackLoader::Read(sceneName, data) && TrackLoader::Build(data, TrackLoader::FindFile(sceneName));
  // The loader has logged the details; the player gets a line the hub can show.
  if (!built) fw::SceneManager::FailLoad("the track \"" + sceneName + "\" could not be loaded (see frostwake.log)");
  return built;
}

void BuildTrackScene(const std::string& sceneName) { TryBuildTrackScene(sceneName); }

}  // namespace frostwake
