/*
 * Scores a gate race from the hub's events and ends it on a miss, a crash or the last gate needed.
 * In other races Start subscribes to nothing, so the component stays idle; GameRace::sIsGate must
 * therefore be set before Start runs.
 */
#include "game/race/GameGates.h"

#include "engine/scene/GameObject.h"
#include "game/core/Game.h"
#include "game/core/VoSound.h"
#include "game/race/GameRace.h"

namespace frostwake {
using namespace fw;

void GameGates::Start() {
  if (!GameRace::sIsGate) return;
  mGame = GetComponent<Game>();
  if (!mGame) mGame = Game::Instance();
  if (!mGame) return;
  mGame->HandleGateHit.Add(this, &GameGates::OnGateHit);
  mGame->HandleGateMiss.Add(this, &GameGates::OnGateMiss);
  mGame->HandlePlayerCrash.Add(this, &GameGates::OnPlayerCrash);
  mGame->HandleRaceStart.Add(this, &GameGates::OnRaceStart);
  mGame->HandleGateCountRequest.Add(this, &GameGates::OnGateCountRequest);
}

void GameGates::OnGateHit() {
  // After a miss, a crash or a full count, further hits neither score nor end the race again.
  if (mIsMissed || mIsGateCountMaxed || !mIsRaceStarted) return;
  ++mCount;
  mGame->FireGateCountChanged(mCount);
  mGame->FireMessage("Hit");
  PlaySound("GateHit");
  if (mCount == kGateCountMax) {
    mIsGateCountMaxed = true;
    mGame->FireEndRace();
  }
}

void GameGates::OnGateMiss() {
  if (!mIsRaceStarted) return;
  mIsMissed = true;
  mGame->FireEndRace();
  mGame->FireMessage("Miss");
  PlaySound("GateMiss");
}

void GameGates::OnPlayerCrash() {
  // Unlike a miss, a crash counts even before the race has started.
  mIsMissed = true;
  mGame->FireEndRace();
}

void GameGates::PlaySound(const char* inName) {
  if (VoSound* sound = VoSound::sInstance) sound->Play(inName);
}

}  // namespace frostwake
