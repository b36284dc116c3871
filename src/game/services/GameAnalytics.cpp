/*
 * Reports one analytics event for a race when the component is destroyed. Awake subscribes to the
 * events of the Game component on the same object, whose handlers cover gates, laps, places and
 * crashes. OnDestroy unsubscribes and calls SendRaceEnd, which combines the race's fields with
 * stored stats and the schedule, and picks the event's name by the kind of race.
 */
#include "game/services/GameAnalytics.h"

#include <string>

#include "engine/scene/Log.h"
#include "game/persistence/VoStats.h"
#include "game/race/Game.h"
#include "game/race/RaceSchedule.h"

namespace frostwake {
using namespace fw;

namespace {

// The registry as it stands: at quit it may already be gone, and none is made while the world ends.
VoStatBool* BoolStatOf(const char* inKey) {
  return VoStats::Current() ? VoStats::Current()->GetBoolStat(inKey) : nullptr;
}

// A missing registry or stat reads as false here and as 0 in IntStat, so the event can still be
// sent at quit.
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

// The event is sent even when Game can no longer be found; only the unsubscribing depends on it.
// Each Add in Awake needs its matching Remove here.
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
  // The gate tutorial takes precedence over the race tutorial, and both over the schedule. With
  // the gate tutorial shown and the race tutorial not, isGate is false even if the current race is
  // a gate race.
  const bool gateTutorial = !RaceSchedule::isTutorialGateShown();
  const bool raceTutorial = !gateTutorial && !RaceSchedule::isTutorialRaceShown();
  const bool isGate = gateTutorial || (!raceTutorial && RaceSchedule::isCurrentRaceGate());
  const char* name = gateTutorial   ? "GateTutorialEnded"
                     : raceTutorial ? "RaceTutorialEnded"
                     : isGate       ? "GateRaceEnded"
                                    : "RaceEnded";
  // The dictionary is a member, so it is emptied before being filled; the parameters keep the
  // order in which they are added.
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
  // Tutorials carry no season, track or race. The race number is the schedule's own index, so race
  // 0 is sent as "Race0".
  if (!gateTutorial && !raceTutorial) {
    mDictionary.emplace_back("Season", IntStat("Season"));
    mDictionary.emplace_back("TrackName", RaceSchedule::trackName());
    mDictionary.emplace_back("Race", "Race" + std::to_string(RaceSchedule::currentRace()));
  }
  SendAnalyticsEvent(name, mDictionary);
}

}  // namespace frostwake
