#include "content/tracks/TrackScenes.h"

#include "content/tracks/TrackLoader.h"

namespace frostwake {

bool TryBuildTrackScene(const std::string& sceneName) {
  TrackData data;
  if (!TrackLoader::Read(sceneName, data)) return false;
  const std::string source = TrackLoader::FindFile(sceneName);
  return TrackLoader::Build(data, source);
}

void BuildTrackScene(const std::string& sceneName) { TryBuildTrackScene(sceneName); }

}  // namespace frostwake
