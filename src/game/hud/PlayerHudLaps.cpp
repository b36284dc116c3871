/*
 * Shows progress through the race as one line of text, counting either gates or laps. Start picks
 * the mode from GameRace::sIsGate and subscribes only to that mode's events, so the handlers of
 * the other never run through them.
 */
#include "game/hud/PlayerHudLaps.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/hud/PlayerHud.h"
#include "game/race/GameRace.h"

namespace frostwake {
using namespace fw;

void PlayerHudLaps::Awake() {
  mText = PlayerHud::FindText(*this, "Canvas/Safe area/Laps");
  if (mText) mText->text.clear();
}

void PlayerHudLaps::Start() {
  mGame = Game::Instance();
  if (!mGame) return;
  if (GameRace::sIsGate) {
    mGame->HandleGateHit.Add(this, &PlayerHudLaps::OnGateHit);
    mGame->HandleGateMiss.Add(this, &PlayerHudLaps::OnGateMiss);
    ShowGates();
  } else {
    // The total has to be in mLapCount before ShowLaps prints it.
    mGame->RequestLapCount(mLapCount);
    mGame->HandleLapCompleted.Add(this, &PlayerHudLaps::OnLapCompleted);
    ShowLaps();
  }
}

void PlayerHudLaps::OnGateHit() {
  // Hits after a miss no longer count.
  if (mIsGateMissed) return;
  ++mGateCount;
  ShowGates();
}

void PlayerHudLaps::OnGateMiss() {
  mIsGateMissed = true;
  if (mText) mText->color = PlayerHud::sGateMissColor;
}

void PlayerHudLaps::OnLapCompleted() {
  // With three laps the text goes 1, 2, 3: the second completion reaches 3 and unsubscribes.
  if (mCurrentLap < mLapCount) ++mCurrentLap;
  ShowLaps();
  // The last lap stays on show through the finish.
  if (mCurrentLap == mLapCount && mGame) mGame->HandleLapCompleted.Remove(this, &PlayerHudLaps::OnLapCompleted);
}

void PlayerHudLaps::ShowGates() {
  if (mText) mText->text = "Gate " + std::to_string(mGateCount) + " / " + std::to_string(kGateTotal);
}

void PlayerHudLaps::ShowLaps() {
  if (mText) mText->text = "Lap " + std::to_string(mCurrentLap) + " / " + std::to_string(mLapCount);
}

}  // namespace frostwake
