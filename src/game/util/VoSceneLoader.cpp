#include "game/util/VoSceneLoader.h"

#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/util/VoUtil.h"

namespace frostwake {
using namespace fw;

void VoSceneLoader::Load() {
  Log(sLevelName);
  Load(sLevelName);
}

void VoSceneLoader::Load(const std::string& inLevelName) {
  sLevelName = inLevelName;
  SceneManager::LoadScene(inLevelName);
}

void VoSceneLoader::Load(const std::string& inLevelName, const std::string& inLoaderName) {
  sLevelName = inLevelName;
  SceneManager::LoadScene(inLoaderName);
}

void VoSceneLoader::Start() {
  // The light loader scene is the moment to free what the last scene left behind.
  if (sIsCleanupRequired) VoUtil::Cleanup();
  if (sIsLoadOnStart) SceneManager::LoadScene(sLevelName);
}

}  // namespace frostwake
