#include "game/race/Splash.h"

#include "engine/scene/Application.h"
#include "engine/scene/SceneManager.h"
#include "game/race/RaceSchedule.h"

namespace frostwake {
using namespace fw;

void Splash::Start() { StartRoutine(SplashRoutine()); }

Routine Splash::SplashRoutine() {
  // The phone's defaults for play: the screen never sleeps, a steady 30 frames a second.
  Screen::SetSleepAllowed(false);
  Application::SetTargetFrameRate(Application::isEditor() ? -1 : kFrameRate);
  co_await Wait(kDelay);
  SceneManager::LoadScene(RaceSchedule::kHubScene);
}

}  // namespace frostwake
