#pragma once
// The run's JSON report: every race run (track, difficulty, laps, places, distances, deaths, time),
// the standings after each race and the season at the end. RaceWatcher fills it while the game runs.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace frostwake {

class Game;
class GamePlace;
class ItemTrigger;
class SpawnRacers;
class Vehicle;

struct RaceRecord {
  std::string track;
  bool gate = false;
  int laps = 0;
  bool tutorial = false;
  int raceIndex = -1;  // -1: not a season race (--race)
  std::string difficulty = "normal";
  std::vector<int> places;
  std::vector<float> distances;
  std::vector<bool> dead;
  float raceDistance = 0.0f;
  int gatesHit = 0;
  double raceSeconds = 0.0;
  bool finished = false;
  // How often the lead changed hands while racing, and the field's spread (first to last living
  // racer) when the race ended for the player.
  int leaderChanges = 0;
  float spreadAtFinish = 0.0f;
  // Not written: every running racer's speed, sampled once a second while racing.
  std::vector<float> speeds;
};

// The season standings as one race's results showed them: every racer's season total and place.
struct StandingsRecord {
  int raceIndex = 0;
  std::vector<int> points;
  std::vector<int> places;
};

struct SeasonRecord {
  int raceIndex = 0;
  std::vector<int> points = std::vector<int>(10, 0);
  int place = 10;
  int highScore = 0;
  int highPlace = 11;
  int seasons = 0;
  // One entry per race whose results went on to the standings, in the order they were shown.
  std::vector<StandingsRecord> standings;
};

struct RaceReport {
  unsigned seed = 1;
  // How well the autopilot drove; named in the report only below full skill, so a full-skill run's
  // report reads as it always has.
  float autopilotSkill = 1.0f;
  std::vector<RaceRecord> races;
  SeasonRecord season;

  // The report's text; empty when it cannot be written as JSON.
  std::string ToJson() const;
  // Writes atomically, so a reader never sees half a report (or into a device or pipe the path names);
  // false with the reason in outError when it was refused or failed.
  bool Write(const std::string& inPath, std::string* outError = nullptr) const;
  // The season block from the stats as they stand.
  void ReadSeason();
};

// Follows the races of the running game into a report. Lives on an object that outlives scenes.
class RaceWatcher : public fw::Component {
 public:
  RaceReport* mReport = nullptr;

  void Update() override;
  // Closes the race being watched (at a scene change or the end of the run).
  void Close();
  bool isWatching() const { return mGame != nullptr; }

 private:
  // The results' standings panel, below the results scene's root.
  static constexpr const char* kStandingsPath = "Canvas/Safe area/Leaderboard";

  void Begin(Game* inGame);
  void WatchStandings();
  void Snapshot();
  // In a lap race: each racer's distance is kept as it crosses the line for the last time, so the
  // report shows where it finished rather than where it rolled on to before the results.
  void WatchFinishes(const std::vector<Vehicle*>& inRacers);
  void OnCrossing(size_t inRacer, ItemTrigger* inTrigger);
  void TrackField(const std::vector<float>& inDistances);
  // The racers whose distances the report holds: the lap race's placing list, or in a gate race the
  // player and the gate carriers in the same order (player first), taken once.
  std::vector<Vehicle*> Field(GamePlace* inPlace);

  Game* mGame = nullptr;
  fw::WeakRef<SpawnRacers> mSpawner;
  std::vector<fw::WeakRef<Vehicle>> mGateField;
  std::vector<fw::WeakRef<Vehicle>> mFinishField;  // the racers whose line crossings are counted
  std::vector<int> mCrossings;
  std::vector<float> mFinishDistances;  // -1 until the racer has finished
  RaceRecord mRecord;
  // What is followed of one race, started afresh with each: nothing of a race may lean on the last.
  struct Watch {
    double startedAt = -1.0;
    double endedAt = -1.0;
    double nextSpeedSample = 0.0;
    int leader = -1;
  } mWatch;
  bool mStandingsTaken = false;  // for this visit of the results
};

}  // namespace frostwake
