#include "app/RaceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/persistence/VoStats.h"
#include "game/race/Game.h"
#include "game/race/GamePlace.h"
#include "game/race/GameRace.h"
#include "game/race/RaceSchedule.h"
#include "game/race/SpawnRacers.h"
#include "game/vehicle/Vehicle.h"

namespace frostwake {
using namespace fw;

namespace {

std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string Number(double v) {
  if (!std::isfinite(v)) return "0";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

template <class T, class F>
std::string List(const std::vector<T>& items, F&& format) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += ",";
    out += format(items[i]);
  }
  return out + "]";
}

int IntStat(const char* key, int fallback) {
  VoStats* stats = VoStats::Current();
  VoStatInt* stat = stats ? stats->GetIntStat(key) : nullptr;
  return stat ? stat->value() : fallback;
}

}  // namespace

std::string RaceReport::ToJson() const {
  std::ostringstream o;
  o << "{\"seed\":" << seed << ",\"races\":[";
  for (size_t i = 0; i < races.size(); ++i) {
    const RaceRecord& r = races[i];
    if (i) o << ",";
    o << "{\"track\":" << Quote(r.track) << ",\"gate\":" << (r.gate ? "true" : "false") << ",\"laps\":" << r.laps
      << ",\"tutorial\":" << (r.tutorial ? "true" : "false") << ",\"race_index\":" << r.raceIndex
      << ",\"places\":" << List(r.places, [](int p) { return std::to_string(p); })
      << ",\"distances\":" << List(r.distances, [](float d) { return Number(d); })
      << ",\"dead\":" << List(r.dead, [](bool d) { return std::string(d ? "true" : "false"); })
      << ",\"race_distance\":" << Number(r.raceDistance) << ",\"gates_hit\":" << r.gatesHit
      << ",\"race_seconds\":" << Number(r.raceSeconds) << ",\"finished\":" << (r.finished ? "true" : "false")
      << ",\"leader_changes\":" << r.leaderChanges << ",\"spread_at_finish\":" << Number(r.spreadAtFinish) << "}";
  }
  o << "],\"season\":{\"race_index\":" << season.raceIndex
    << ",\"points\":" << List(season.points, [](int p) { return std::to_string(p); }) << ",\"place\":" << season.place
    << ",\"high_score\":" << season.highScore << ",\"high_place\":" << season.highPlace
    << ",\"seasons\":" << season.seasons << "}}\n";
  return o.str();
}

bool RaceReport::Write(const std::string& inPath) const {
  std::string tmp = inPath + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << ToJson();
    out.flush();
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, inPath, ec);
  return !ec;
}

void RaceReport::ReadSeason() {
  for (int n = 0; n < 10; ++n)
    season.points[static_cast<size_t>(n)] = IntStat(RaceSchedule::RacerPointsKey(n).c_str(), 0);
  season.place = IntStat("Racer0Place", 10);
  season.highScore = IntStat("HighScore", 0);
  season.highPlace = IntStat("HighPlace", 11);
  season.seasons = IntStat("Season", 0);
}

void RaceWatcher::Update() {
  Game* game = Game::Instance();
  if (game != mGame) {
    Close();
    if (game) Begin(game);
  }
  if (mGame) Snapshot();
}

void RaceWatcher::Begin(Game* inGame) {
  mGame = inGame;
  mRecord = RaceRecord{};
  mRecord.track = SceneManager::activeSceneName();
  mRecord.gate = GameRace::sIsGate;
  mStartedAt = mEndedAt = -1.0;
  World* world = inGame->gameObject()->world();
  mSpawner.Reset(world ? world->FindObjectOfType<SpawnRacers>() : nullptr);
  mGame->HandleRaceStart.Add(this, [this] {
    mStartedAt = Time::timeAsDouble();
    mNextSpeedSample = mStartedAt + 1.0;
  });
  auto ended = [this] {
    if (mEndedAt < 0.0) mEndedAt = Time::timeAsDouble();
  };
  mGame->HandleLapsCompleted.Add(this, ended);
  mGame->HandleEndRace.Add(this, ended);
}

void RaceWatcher::Snapshot() {
  GameObject* raceObject = mGame->gameObject();
  if (GameRace* rules = raceObject->GetComponent<GameRace>()) {
    mRecord.laps = GameRace::sLapCount > 0 ? GameRace::sLapCount : rules->mLapOverride;
    mRecord.raceDistance = rules->raceDistance();
    mRecord.finished = rules->isRaceEnded();
  }
  // The gates hit as the race counts them (and shows them); the hand-over reads the same count.
  if (mRecord.gate) mGame->RequestGateCount(mRecord.gatesHit);
  if (SpawnRacers* spawner = mSpawner.get()) mRecord.tutorial = spawner->isTutorial();
  GamePlace* place = raceObject->GetComponent<GamePlace>();
  if (!place) return;
  const auto& racers = place->racers();
  mRecord.distances.assign(racers.size(), 0.0f);
  mRecord.dead.assign(racers.size(), false);
  for (size_t k = 0; k < racers.size(); ++k) {
    float d = 0.0f;
    bool dead = false;
    racers[k]->RequestDistance(d);
    racers[k]->RequestIsDead(dead);
    mRecord.distances[k] = d;
    mRecord.dead[k] = dead;
  }
  mRecord.places = place->officialPlaces();
  const bool racing = mStartedAt >= 0.0 && mEndedAt < 0.0;
  if (racing) TrackField();
  // Speeds while racing, once a second, for the note on race pace.
  const double now = Time::timeAsDouble();
  if (mStartedAt >= 0.0 && mEndedAt < 0.0 && now >= mNextSpeedSample) {
    mNextSpeedSample += 1.0;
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

void RaceWatcher::TrackField() {
  int leader = -1;
  float lo = 0.0f, hi = 0.0f;
  bool any = false;
  for (size_t k = 0; k < mRecord.distances.size(); ++k) {
    if (mRecord.dead[k]) continue;
    float d = mRecord.distances[k];
    if (leader < 0 || d > mRecord.distances[static_cast<size_t>(leader)]) leader = static_cast<int>(k);
    lo = any ? std::min(lo, d) : d;
    hi = any ? std::max(hi, d) : d;
    any = true;
  }
  if (leader >= 0 && mLeader >= 0 && leader != mLeader) ++mRecord.leaderChanges;
  if (leader >= 0) mLeader = leader;
  mRecord.spreadAtFinish = hi - lo;  // the last value taken while racing is the one at the end
}

void RaceWatcher::Close() {
  if (!mGame || !mReport) {
    mGame = nullptr;
    return;
  }
  if (mStartedAt >= 0.0) {
    double end = mEndedAt >= 0.0 ? mEndedAt : Time::timeAsDouble();
    mRecord.raceSeconds = end - mStartedAt;
  }
  // A result handed over earlier may be a previous race's: the count read while racing stands.
  if (mRecord.gate) mRecord.places.clear();
  if (!mRecord.speeds.empty()) {
    std::vector<float> sorted = mRecord.speeds;
    std::sort(sorted.begin(), sorted.end());
    char line[160];
    std::snprintf(line, sizeof line,
                  "RaceReport: %s racer speeds min %.1f median %.1f max %.1f; lead changes %d; spread at the end %.0f",
                  mRecord.track.c_str(), sorted.front(), sorted[sorted.size() / 2], sorted.back(), mRecord.leaderChanges,
                  mRecord.spreadAtFinish);
    Log(line);
  }
  mReport->races.push_back(mRecord);
  mGame = nullptr;
}

}  // namespace frostwake
