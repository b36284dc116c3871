/*
 * Waits for the hub's countdown event, then runs a routine that sends the counts as messages and
 * finally fires the race start. The routine starts only through that subscription, so it can use
 * the hub without a null check.
 */
#include "game/race/GameCountdown.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "game/core/Game.h"
#include "game/core/VoSound.h"

namespace frostwake {
using namespace fw;

void GameCountdown::Awake() {
  mGame = GetComponent<Game>();
  if (!mGame) mGame = Game::Instance();
  if (!mGame) {
    LogError("GameCountdown: no Game hub");
    return;
  }
  mGame->HandleStartCountdown.Add(this, &GameCountdown::OnStartCountdown);
}

void GameCountdown::OnStartCountdown() { StartRoutine(Countdown()); }

void GameCountdown::Beep() {
  if (VoSound::sInstance) VoSound::sInstance->Play("Countdown");
}

Routine GameCountdown::Countdown() {
  // The counts come at 1, 1.5 and 2 seconds, and the race starts at 2.5.
  co_await Wait(kLeadIn);
  for (const char* count : {"3", "2", "1"}) {
    mGame->FireMessage(count);
    Beep();
    co_await Wait(kStep);
  }
  mGame->FireMessage("Go!!!");  // no sound with the start
  mGame->FireRaceStart();
}

}  // namespace frostwake
