#include "game/race/GameRace.h"

#include "engine/scene/Application.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/core/Game.h"
#include "game/track/Track.h"

namespace frostwake {
using namespace fw;

bool GameRace::sIsGate = false;
int GameRace::sLapCount = 0;
std::unique_ptr<GameRace::Result> GameRace::sResult;

namespace {
constexpr float kHandOverDelay = 3.0f;
constexpr const char* kResultsScene = "Results";
}  // namespace

void GameRace::Awake() {
  if (mIsGateOverride) {
    LogError("GameRace: IsGate Override");
    sIsGate = true;
  }
  int laps = sLapCount;
  if (laps == 0) {
    LogError("GameRace: Laps Override");
    laps = mLapOverride;
  }
  mLaps = laps;

  mGame = GetComponent<Game>();
  if (!mGame) mGame = Game::Instance();
  if (!mGame) {
    LogError("GameRace: no Game hub");
    return;
  }
  mGame->HandleLapCompleted.Add(this, &GameRace::OnLapCompleted);
  mGame->HandleLapCountRequest.Add(this, &GameRace::OnLapCountRequest);
  mGame->HandleRaceDistanceRequest.Add(this, &GameRace::OnRaceDistanceRequest);
  mGame->HandleEndRace.Add(this, &GameRace::OnEndRace);
}

void GameRace::Start() {
  float lap = 0.0f;
  if (World* world = gameObject()->world())
    for (Track* track : world->FindObjectsOfType<Track>()) {
      float d = 0.0f;
      track->RequestDistance(d);
      lap += d;
    }
  mRaceDistance = lap * static_cast<float>(mLaps);
}

void GameRace::OnLapCompleted() {
  --mLaps;
  if (sIsGate) return;  // gate races end by their gates
  if (mLaps == 1) mGame->FireMessage("Final Lap");
  if (mLaps == 0) {
    mGame->FireLapsCompleted();
    mGame->FireMessage("Finished");
    OnEndRace();  // directly: the gate carriers' end listeners play no part in a lap race
  }
}

void GameRace::OnEndRace() {
  // A race can end by several causes in a row; only the first counts.
  if (mIsRaceEnded) return;
  mIsRaceEnded = true;
  StartRoutine(HandOver());
}

Routine GameRace::HandOver() {
  co_await Wait(kHandOverDelay);
  if (!sResult) sResult = std::make_unique<Result>();
  if (sIsGate) {
    sResult->mIsGate = true;
    mGame->RequestGateCount(sResult->mGatesHitCount);
  } else {
    sResult->mIsGate = false;
    mGame->RequestRacerPlaces(sResult->mRacerPlaces);
  }
  if (SceneManager::IsRegistered(kResultsScene)) {
    SceneManager::LoadScene(kResultsScene);
  } else {
    // Without a results screen there is nothing after the race.
    Log("GameRace: no Results scene, ending the run");
    Application::Quit();
  }
}

namespace {

// A fresh engine starts with no race handed over and no result kept.
const fw::EngineContext::ResetHook kForgetTheRace{[] {
  GameRace::sIsGate = false;
  GameRace::sLapCount = 0;
  GameRace::ResetResult();
}};

}  // namespace

}  // namespace frostwake
