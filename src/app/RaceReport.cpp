/*
 * Watches races as they run and writes what it saw as a JSON report. RaceWatcher::Update notices
 * when the current Game changes, closes the old record into the report and begins a new one, then
 * refreshes that record from the live race on each call. Event handlers note the start, the end
 * and the finish line crossings between those calls. The season's standings are taken separately,
 * on the results scene, and RaceReport reads the final season totals from the stats and encodes
 * everything.
 */
#include "app/RaceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "app/ReportFile.h"
#include "app/SceneObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/ai/RacerAIDifficulty.h"
#include "game/core/Game.h"
#include "game/persistence/JsonValue.h"
#include "game/persistence/VoFileJSON.h"
#include "game/persistence/VoStats.h"
#include "game/player/Player.h"
#include "game/race/GamePlace.h"
#include "game/race/GameRace.h"
#include "game/race/RaceSchedule.h"
#include "game/race/SpawnRacers.h"
#include "game/vehicle/ItemTrigger.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {
using namespace fw;

namespace {

// Three decimals are all a reader of the report needs, and they keep it short and stable; a value
// that is not finite is written as 0 (the JSON writer refuses one).
JsonValue Number(double inValue) {
  if (!std::isfinite(inValue)) return 0.0;
  // 1.23456 becomes 1.235.
  return std::round(inValue * 1000.0) / 1000.0;
}

template <class T, class F>
JsonValue List(const std::vector<T>& inItems, F&& inFormat) {
  JsonValue::Array out;
  out.reserve(inItems.size());
  for (const T& item : inItems) out.push_back(inFormat(item));
  return out;
}

JsonValue Ints(const std::vector<int>& inItems) {
  return List(inItems, [](int v) { return JsonValue(v); });
}

// The fallback covers both a missing stats store and a key it does not hold.
int IntStat(const char* key, int fallback) {
  VoStats* stats = VoStats::Current();
  VoStatInt* stat = stats ? stats->GetIntStat(key) : nullptr;
  return stat ? stat->value() : fallback;
}

JsonValue RaceJson(const RaceRecord& r) {
  JsonValue::Object o;
  o["track"] = r.track;
  o["gate"] = r.gate;
  o["laps"] = r.laps;
  o["tutorial"] = r.tutorial;
  o["race_index"] = r.raceIndex;
  o["places"] = Ints(r.places);
  o["distances"] = List(r.distances, [](float d) { return Number(d); });
  o["difficulty"] = r.difficulty;
  o["dead"] = List(r.dead, [](bool d) { return JsonValue(d); });
  o["race_distance"] = Number(r.raceDistance);
  o["gates_hit"] = r.gatesHit;
  o["race_seconds"] = Number(r.raceSeconds);
  o["finished"] = r.finished;
  o["leader_changes"] = r.leaderChanges;
  o["spread_at_finish"] = Number(r.spreadAtFinish);
  return o;
}

JsonValue SeasonJson(const SeasonRecord& s) {
  JsonValue::Object o;
  o["race_index"] = s.raceIndex;
  o["points"] = Ints(s.points);
  o["place"] = s.place;
  o["high_score"] = s.highScore;
  o["high_place"] = s.highPlace;
  o["seasons"] = s.seasons;
  o["standings"] = List(s.standings, [](const StandingsRecord& t) {
    JsonValue::Object e;
    e["race_index"] = t.raceIndex;
    e["points"] = Ints(t.points);
    e["places"] = Ints(t.places);
    return JsonValue(std::move(e));
  });
  return o;
}

}  // namespace

std::string RaceReport::ToJson() const {
  JsonValue::Object root;
  root["seed"] = seed;
  // The key appears only for a skill below 1, so a reader must take its absence as full skill.
  if (autopilotSkill < 1.0f) root["autopilot_skill"] = Number(autopilotSkill);
  root["races"] = List(races, RaceJson);
  root["season"] = SeasonJson(season);
  // Encoding can fail, and an empty string then stands for the failure. A good report ends in a
  // newline and so is not empty, which is what Write relies on.
  std::optional<std::string> text = VoFileJSON::JSONEncode(JsonValue(std::move(root)));
  if (!text) {
    LogError("RaceReport: the report holds a text that is not UTF-8; nothing written");
    return {};
  }
  return *text + "\n";
}

bool RaceReport::Write(const std::string& inPath, std::string* outError) const {
  std::string text = ToJson();
  if (text.empty()) {
    if (outError) *outError = "it holds a text that is not UTF-8";
    return false;
  }
  return WriteReportFile(inPath, text, outError);
}

// Fills the season from the stored stats as they stand at the time of the call. The points list
// must already hold ten entries, since indexing does not grow it. The standings gathered by the
// watcher are left alone.
void RaceReport::ReadSeason() {
  for (int n = 0; n < 10; ++n)
    season.points[static_cast<size_t>(n)] = IntStat(RaceSchedule::RacerPointsKey(n).c_str(), 0);
  season.place = IntStat("Racer0Place", 10);
  season.highScore = IntStat("HighScore", 0);
  season.highPlace = IntStat("HighPlace", 11);
  season.seasons = IntStat("Season", 0);
  season.raceIndex = RaceSchedule::currentRace();
}

// Close must come before Begin, which wipes the record. The old Game may already be gone by then,
// so Close works from what the last Snapshot and the handlers stored and does not reach into it.
void RaceWatcher::Update() {
  Game* game = Game::Instance();
  if (game != mGame) {
    Close();
    if (game) Begin(game);
  }
  if (mGame) Snapshot();
  WatchStandings();
}

// Takes one record per visit to the results scene: the flag is set once the board has shown and
// cleared on leaving the scene. Until the board is active, each call simply tries again.
void RaceWatcher::WatchStandings() {
  if (SceneManager::activeSceneName() != RaceSchedule::kResultsScene) {
    mStandingsTaken = false;
    return;
  }
  if (mStandingsTaken || !mReport) return;
  // The standings add the race's points as they open: once their panel shows, the totals are the new ones.
  GameObject* board = SceneObject(RaceSchedule::kResultsScene, kStandingsPath);
  if (!board || !board->activeInHierarchy()) return;
  mStandingsTaken = true;
  StandingsRecord record;
  record.raceIndex = RaceSchedule::currentRace();
  for (int n = 0; n < RaceSchedule::kRacerCount; ++n)
    record.points.push_back(IntStat(RaceSchedule::RacerPointsKey(n).c_str(), 0));
  // Worked out from the points just read, so the two lists in a record agree.
  record.places = RaceSchedule::SeasonPlaces(record.points);
  mReport->season.standings.push_back(std::move(record));
}

void RaceWatcher::Begin(Game* inGame) {
  mGame = inGame;
  mRecord = RaceRecord{};
  mRecord.track = SceneManager::activeSceneName();
  mRecord.gate = GameRace::sIsGate;
  mRecord.raceIndex = RaceSchedule::loadedRaceIndex();
  mRecord.difficulty = RacerAIDifficulty::Name(RacerAIDifficulty::current());
  // Empty lists matter here: WatchFinishes hooks the racers only while mFinishField is empty, and
  // Field builds the gate list only while mGateField is.
  mGateField.clear();
  mFinishField.clear();
  mCrossings.clear();
  mFinishDistances.clear();
  mWatch = Watch{};
  World* world = inGame->gameObject()->world();
  mSpawner.Reset(world ? world->FindObjectOfType<SpawnRacers>() : nullptr);
  mGame->HandleRaceStart.Add(this, [this] {
    mWatch.startedAt = Time::timeAsDouble();
    mWatch.nextSpeedSample = mWatch.startedAt + 1.0;
  });
  // Shared by both events, and the first to fire sets the end time; a later one leaves it as it
  // is.
  auto ended = [this] {
    if (mWatch.endedAt < 0.0) mWatch.endedAt = Time::timeAsDouble();
  };
  mGame->HandleLapsCompleted.Add(this, ended);
  mGame->HandleEndRace.Add(this, ended);
}

// Overwrites the record with the race's present state, so what the last call wrote is what Close
// reports. When no racers are found it returns early, and the earlier distances, places and dead
// flags stand.
void RaceWatcher::Snapshot() {
  GameObject* raceObject = mGame->gameObject();
  if (GameRace* rules = raceObject->GetComponent<GameRace>()) {
    // A positive shared lap count wins; otherwise the race's own override is used. This comes
    // before WatchFinishes because OnCrossing compares against it.
    mRecord.laps = GameRace::sLapCount > 0 ? GameRace::sLapCount : rules->mLapOverride;
    mRecord.raceDistance = rules->raceDistance();
    mRecord.finished = rules->isRaceEnded();
  }
  // The gates hit as the race counts them (and shows them); the hand-over reads the same count.
  if (mRecord.gate) mGame->RequestGateCount(mRecord.gatesHit);
  if (SpawnRacers* spawner = mSpawner.get()) mRecord.tutorial = spawner->isTutorial();
  GamePlace* place = raceObject->GetComponent<GamePlace>();
  const std::vector<Vehicle*> racers = Field(place);
  if (racers.empty()) return;
  if (!mRecord.gate) WatchFinishes(racers);
  // The live distances are kept apart from the recorded ones: a finished racer's recorded distance
  // is frozen at the line, while TrackField goes on comparing the live values.
  std::vector<float> live(racers.size(), 0.0f);
  mRecord.distances.assign(racers.size(), 0.0f);
  mRecord.dead.assign(racers.size(), false);
  for (size_t k = 0; k < racers.size(); ++k) {
    bool dead = false;
    racers[k]->RequestDistance(live[k]);
    racers[k]->RequestIsDead(dead);
    // A negative entry means not finished yet. The size check covers gate races, where the list
    // stays empty.
    const bool finished = k < mFinishDistances.size() && mFinishDistances[k] >= 0.0f;
    mRecord.distances[k] = finished ? mFinishDistances[k] : live[k];
    mRecord.dead[k] = dead;
  }
  if (place) mRecord.places = place->officialPlaces();
  const bool racing = mWatch.startedAt >= 0.0 && mWatch.endedAt < 0.0;
  if (racing) TrackField(live);
  // Speeds while racing, once a second, for the note on race pace.
  const double now = Time::timeAsDouble();
  if (mWatch.startedAt >= 0.0 && mWatch.endedAt < 0.0 && now >= mWatch.nextSpeedSample) {
    // Steps from the due time and not from now, so late frames do not shift the rhythm: with a
    // start at 10.0, a sample taken at 11.02 is followed by one due at 12.0.
    mWatch.nextSpeedSample += 1.0;
    for (Vehicle* v : racers) {
      bool dead = false;
      v->RequestIsDead(dead);
      if (dead) continue;
      float speed = 0.0f;
      v->RequestSpeed(speed);
      mRecord.speeds.push_back(speed);
    }
  }
}

// Gives the racers in an order that holds through the race, since crossings, finish distances and
// the leader are kept by index. GamePlace's list is preferred; a gate race without one gets its
// own list, player first, so a world holding A, player, B gives player, A, B.
std::vector<Vehicle*> RaceWatcher::Field(GamePlace* inPlace) {
  if (inPlace && !inPlace->racers().empty()) return inPlace->racers();
  if (!mRecord.gate) return {};
  World* world = mGame->gameObject()->world();
  if (mGateField.empty() && world) {
    std::vector<Vehicle*> all = world->FindObjectsOfType<Vehicle>();
    auto player = std::find_if(all.begin(), all.end(), [](Vehicle* v) { return v->GetComponent<Player>(); });
    // Not before the player's racer is there, so the list does not start with a carrier.
    if (player == all.end()) return {};
    mGateField.emplace_back(*player);
    for (Vehicle* v : all)
      if (v != *player) mGateField.emplace_back(v);
  }
  std::vector<Vehicle*> out;
  for (const WeakRef<Vehicle>& v : mGateField)
    if (Vehicle* vehicle = v.get()) out.push_back(vehicle);
  // A racer gone from the world leaves the rest in their places only while none is missing.
  if (out.size() != mGateField.size()) return {};
  return out;
}

// Hooks each racer's trigger event once per race; the index caught in the handler ties it to its
// slot in the lists.
void RaceWatcher::WatchFinishes(const std::vector<Vehicle*>& inRacers) {
  if (!mFinishField.empty()) return;
  mCrossings.assign(inRacers.size(), 0);
  mFinishDistances.assign(inRacers.size(), -1.0f);
  for (size_t k = 0; k < inRacers.size(); ++k) {
    mFinishField.emplace_back(inRacers[k]);
    inRacers[k]->HandleEnterItemTrigger.Add(this, [this, k](ItemTrigger* trigger) { OnCrossing(k, trigger); });
  }
}

void RaceWatcher::OnCrossing(size_t inRacer, ItemTrigger* inTrigger) {
  if (!inTrigger || inTrigger->mType != ItemTrigger::Type::kFinish || mWatch.startedAt < 0.0) return;
  if (inRacer >= mCrossings.size() || mRecord.laps <= 0) return;
  // The grid lies past the line, so every crossing is a whole lap.
  if (++mCrossings[inRacer] != mRecord.laps) return;
  Vehicle* racer = mFinishField[inRacer].get();
  if (!racer) return;
  float d = 0.0f;
  racer->RequestDistance(d);
  mFinishDistances[inRacer] = d;
}

// Finds the leader and the spread among racers still alive, so mRecord.dead must be filled first.
// Distances 120, 150 and 90 give leader 1 and spread 60; with the third dead, the spread is 30. A
// tie goes to the lower index. With nobody alive the spread is 0 and the previous leader is kept.
void RaceWatcher::TrackField(const std::vector<float>& inDistances) {
  int leader = -1;
  float lo = 0.0f, hi = 0.0f;
  bool any = false;
  for (size_t k = 0; k < inDistances.size(); ++k) {
    if (mRecord.dead[k]) continue;
    float d = inDistances[k];
    if (leader < 0 || d > inDistances[static_cast<size_t>(leader)]) leader = static_cast<int>(k);
    lo = any ? std::min(lo, d) : d;
    hi = any ? std::max(hi, d) : d;
    any = true;
  }
  // The first leader found is not a change, as there is none before it to compare with.
  if (leader >= 0 && mWatch.leader >= 0 && leader != mWatch.leader) ++mRecord.leaderChanges;
  if (leader >= 0) mWatch.leader = leader;
  mRecord.spreadAtFinish = hi - lo;  // the last value taken while racing is the one at the end
}

// Finishes the record and adds it to the report; without a report it is dropped. Clearing mGame at
// the end keeps a second call from adding the same race again.
void RaceWatcher::Close() {
  if (!mGame || !mReport) {
    mGame = nullptr;
    return;
  }
  if (mWatch.startedAt >= 0.0) {
    // A race left before its end is timed up to now. One that never started skips this and keeps
    // the record's initial seconds.
    double end = mWatch.endedAt >= 0.0 ? mWatch.endedAt : Time::timeAsDouble();
    mRecord.raceSeconds = end - mWatch.startedAt;
  }
  // A result handed over earlier may be a previous race's: the count read while racing stands.
  if (mRecord.gate) mRecord.places.clear();
  if (!mRecord.speeds.empty()) {
    // Sorted in a copy, so the record keeps its samples in the order taken. For an even count the
    // median is the upper of the middle two: of 4 samples, the third smallest.
    std::vector<float> sorted = mRecord.speeds;
    std::sort(sorted.begin(), sorted.end());
    char line[160];
    std::snprintf(line, sizeof line,
                  "RaceReport: %s racer speeds min %.1f median %.1f max %.1f; lead changes %d; spread at the end %.0f",
                  mRecord.track.c_str(), sorted.front(), sorted[sorted.size() / 2], sorted.back(),
                  mRecord.leaderChanges, mRecord.spreadAtFinish);
    Log(line);
  }
  mReport->races.push_back(mRecord);
  mGame = nullptr;
}

}  // namespace frostwake
