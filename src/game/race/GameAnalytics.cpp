#include "game/race/GameAnalytics.h"

#include <string>

#include "engine/scene/Log.h"
#include "game/core/Game.h"
#include "game/persistence/VoStats.h"
#include "game/race/RaceSchedule.h"
#include "game/race/RaceToRun.h"

namespace frostwake {
using namespace fw;

namespace {

// The registry as it stands: at quit it may already be gone, and none is made while the world ends.
VoStatBool* BoolStatOf(const char* inKey) {
  return VoStats::Current() ? VoStats::Current()->GetBoolStat(inKey) : nullptr;
}

bool BoolStat(const char* inKey) {
  VoStatBool* stat = BoolStatOf(inKey);
  return stat && stat->value();
}
int IntStat(const char* inKey) {
  VoStatInt* stat = VoStats::Current() ? VoStats::Current()->GetIntStat(inKey) : nullptr;
  return stat ? stat->value() : 0;
}

}  // namespace

void GameAnalytics::Awake() {
  Game* game = GetComponent<Game>();
  if (!game) {
    LogError("GameAnalytics: no Game beside it");
    return;
  }
  game->HandleGateHit.Add(this, &GameAnalytics::OnGateHit);
  game->HandleLapCompleted.Add(this, &GameAnalytics::OnLapCompleted);
  game->HandlePlaceChanged.Add(this, &GameAnalytics::OnPlaceChanged);
  game->HandlePlayerCrash.Add(this, &GameAnalytics::OnPlayerCrash);
}

void GameAnalytics::Start() {
  if (Game* game = GetComponent<Game>()) game->RequestLapCount(mLapCount);
}

void GameAnalytics::OnDestroy() {
  if (Game* game = GetComponent<Game>()) {
    game->HandleGateHit.Remove(this, &GameAnalytics::OnGateHit);
    game->HandleLapCompleted.Remove(this, &GameAnalytics::OnLapCompleted);
    game->HandlePlaceChanged.Remove(this, &GameAnalytics::OnPlaceChanged);
    game->HandlePlayerCrash.Remove(this, &GameAnalytics::OnPlayerCrash);
  }
  SendRaceEnd();
}

void GameAnalytics::SendRaceEnd() {
  // The re-race flag lasts for one race: read, then cleared in memory.
  bool isReRace = false;
  if (VoStatBool* reRace = BoolStatOf("IsReRace")) {
    isReRace = reRace->value();
    reRace->SetStat(false, false);
  }
  // A quick race from the command line is neither a tutorial nor a season race: it reports as a race
  // of its own kind on its own track, with race index -1.
  const RaceToRun& race = RaceSchedule::raceToRun();
  const bool gateTutorial = race.isTutorial() && race.mIsGate;
  const bool raceTutorial = race.isTutorial() && !race.mIsGate;
  const bool isGate = race.mIsGate;
  const char* name = gateTutorial   ? "GateTutorialEnded"
                     : raceTutorial ? "RaceTutorialEnded"
                     : isGate       ? "GateRaceEnded"
                                    : "RaceEnded";
  mDictionary.clear();
  if (isGate) {
    mDictionary.emplace_back("Gates", mGates);
    mDictionary.emplace_back("GateCount", RaceSchedule::currentTrackMaxGates());
  } else {
    mDictionary.emplace_back("Place", mPlace);
    mDictionary.emplace_back("Laps", mLaps);
    mDictionary.emplace_back("LapCount", mLapCount);
  }
  mDictionary.emplace_back("IsCrash", mIsCrash);
  mDictionary.emplace_back("IsTouch", BoolStat("IsTouch"));
  mDictionary.emplace_back("IsReRace", isReRace);
  mDictionary.emplace_back("ReRaceCount", IntStat("ReRaceCount"));
  if (!race.isTutorial()) {
    mDictionary.emplace_back("Season", IntStat("Season"));
    mDictionary.emplace_back("TrackName", race.mTrackScene);
    mDictionary.emplace_back("Race", "Race" + std::to_string(race.mSeasonRaceIndex));
  }
  SendAnalyticsEvent(name, mDictionary);
}

}  // namespace frostwake
