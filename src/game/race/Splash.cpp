/*
 * Start launches one coroutine that applies the mobile defaults first, so they are set before the
 * wait and the hub scene.
 */
#include "game/race/Splash.h"

#include "engine/scene/SceneManager.h"
#include "game/race/RaceSchedule.h"
#include "game/util/VoUtil.h"

namespace frostwake {
using namespace fw;

void Splash::Start() { StartRoutine(SplashRoutine()); }

Routine Splash::SplashRoutine() {
  VoUtil::MobileDefaults(kFrameRate);
  co_await Wait(kDelay);
  SceneManager::LoadScene(RaceSchedule::kHubScene);
}

}  // namespace frostwake
