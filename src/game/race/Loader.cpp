#include "game/race/Loader.h"

#include "engine/scene/EngineContext.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/race/RaceSchedule.h"
#include "game/util/VoUtil.h"

namespace frostwake {
using namespace fw;

void Loader::LoadTrack(const std::string& inTrackName) {
  sTrackName = inTrackName;
  SceneManager::LoadScene(RaceSchedule::kLoaderScene);
}

void Loader::Start() { StartRoutine(LoadRoutine()); }

Routine Loader::LoadRoutine() {
  VoUtil::Cleanup();
  co_await Wait(0.25f);
  if (!SceneManager::IsRegistered(sTrackName)) {
    LogError("Loader: there is no track scene \"" + sTrackName + "\"");
    // Staying here would leave the run waiting for ever.
    SceneManager::FailLoad("there is no track \"" + sTrackName + "\"");
    co_return;
  }
  SceneManager::LoadScene(sTrackName);
}

namespace {

// A fresh engine starts with no race handed over.
const fw::EngineContext::ResetHook kForgetTheTrack{[] { Loader::sTrackName.clear(); }};

}  // namespace

}  // namespace frostwake
