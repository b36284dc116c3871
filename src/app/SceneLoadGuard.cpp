/*
 * Compares the scene manager's count of failed loads with the last count seen, and on a change
 * either ends the run or loads the hub. If that hub load fails too, the count moves again and the
 * next check stops the run.
 */
#include "app/SceneLoadGuard.h"

#include "engine/scene/Application.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/race/RaceSchedule.h"

namespace frostwake {

// Failures from before construction count as already seen.
SceneLoadGuard::SceneLoadGuard(bool inIsHeadless)
    : mIsHeadless(inIsHeadless), mSeenFailures(fw::SceneManager::failedLoads()) {}

void SceneLoadGuard::Check() {
  const int failures = fw::SceneManager::failedLoads();
  if (failures == mSeenFailures || mExitStatus != 0) return;
  mSeenFailures = failures;
  // A hub that does not load has nowhere to go back to.
  const bool hubFailed = fw::SceneManager::lastFailedScene() == RaceSchedule::kHubScene;
  if (mIsHeadless || hubFailed) {
    fw::LogError("frostwake: stopping: " + fw::SceneManager::lastLoadError());
    mExitStatus = 1;
    fw::Application::Quit();
    return;
  }
  fw::SceneManager::LoadScene(RaceSchedule::kHubScene);
}

}  // namespace frostwake
