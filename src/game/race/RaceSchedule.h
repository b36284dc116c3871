#pragma once
// The season: a fixed table of races, four on each track of the season list, the current race (a
// scrambled stored index), loading it (through the two first-run tutorials), and moving the season on.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/EngineContext.h"
#include "game/ai/RacerAIDifficulty.h"
#include "game/race/RaceToRun.h"

namespace frostwake {

class RaceSchedule {
 public:
  struct Race {
    int mLengthIndex;  // into kRaceLengths
    int mMaxGates;     // 0 for a lap race
    int mNameIndex;    // into kTrackNames and kTrackPresentationName

    bool isGate() const { return mMaxGates != 0; }
    int maxGates() const { return mMaxGates; }
    int length() const;
    const std::string& trackName() const;
    const std::string& trackPresentationName() const;
  };

  static constexpr int kRacerCount = 10;
  // The most laps a one-off race may run.
  static constexpr int kMaxLaps = 99;
  static constexpr const char* kRaceKey = "RaceIndex";
  static constexpr const char* kRaceRacedKey = "IsCurrentRaceRaced";
  static constexpr const char* kTutorialRaceKey = "TutorialRace";
  static constexpr const char* kTutorialGateKey = "TutoiralGate";  // the stored key, spelt as released
  static constexpr const char* kAdTag = "{loomdeck:ad.startlevel}";

  // The scenes of the flow: the first scene opens the hub, the hub the pre-race screen, whose Next
  // goes through the loader to a track; a track opens the results, which go back to the pre-race
  // screen, or to the hub after the season's end.
  static constexpr const char* kHubScene = "Hub";
  static constexpr const char* kPreRaceScene = "PreRace";
  static constexpr const char* kLoaderScene = "Loader";
  static constexpr const char* kResultsScene = "Results";
  // The hub's free race: any track, one-off, then the results and back to the hub.
  static constexpr const char* kFreeRaceScene = "FreeRace";

  // The one list of tracks, in schedule order (SeasonTracks.inc): the scene and the name shown.
  struct TrackEntry {
    const char* mScene;
    const char* mPresentationName;
  };
  static constexpr auto kTracks = std::to_array<TrackEntry>({
#define FROSTWAKE_TRACK(scene, presentationName) {scene, presentationName},
#include "game/race/SeasonTracks.inc"
#undef FROSTWAKE_TRACK
  });
  static constexpr int kTrackCount = static_cast<int>(kTracks.size());

  static const std::array<std::string, kTrackCount> kTrackNames;
  static const std::array<std::string, kTrackCount> kTrackPresentationName;
  static constexpr std::array<int, 2> kRaceLengths = {5, 3};
  // Each length runs every track twice, a Gate Chase first.
  static constexpr int kRacesPerLength = 2 * kTrackCount;
  static const std::array<Race, kRaceLengths.size() * kRacesPerLength> kRaces;

  // The stat of racer n's season points ("Racer" + n + "Points"); racer 0 is the player.
  static std::string RacerPointsKey(int inRacer) { return "Racer" + std::to_string(inRacer) + "Points"; }

  static int currentRace();
  static int raceCount() { return static_cast<int>(kRaces.size()); }
  static bool isLastRace() { return raceCount() == currentRace() + 1; }
  static bool isCurrentRaceGate() { return kRaces[currentRace()].isGate(); }
  static int currentTrackMaxGates() { return kRaces[currentRace()].maxGates(); }
  static int raceLength() { return kRaces[currentRace()].length(); }
  static const std::string& trackName() { return kRaces[currentRace()].trackName(); }
  static const std::string& trackPresentationName() { return kRaces[currentRace()].trackPresentationName(); }

  static bool isCurrentRaceRaced();
  static void SetIsCurrentRaceRaced(bool raced);
  static bool isTutorialRaceShown();
  static void SetIsTutorialRaceShown(bool shown);
  static bool isTutorialGateShown();
  static void SetIsTutorialGateShown(bool shown);

  // The next thing to race: a tutorial not yet completed, else the current season race (after an
  // advert for the season's first three races).
  static void LoadRace();
  // The season moves on one race, in one save; past the last one the season's records are kept, it
  // wraps to race 0 and the season's points are reset.
  static void NextRace();
  // A season race that was loaded and left before its standings (closed, quit, killed) counts as run:
  // the season moves past it. The hub and the pre-race screen call it first, so that the race they
  // name is the one their Next loads.
  static void CountLoadedRaceAsRun();
  static void LoadTutorialRace();
  static void LoadTutoiralGate();
  // A race outside the season (a quick race from the command line or the hub's free race): the track
  // scene with its laps and kind, never a tutorial, and the season's position untouched. A level given
  // holds for this race only: the hub puts the one before back.
  static void LoadOneOffRace(const std::string& inTrackScene, int inLaps, bool inIsGate,
                             std::optional<Difficulty> inLevel = std::nullopt);
  // Puts back the level a one-off race was run at in place of the player's (the hub calls it).
  static void RestoreLevelAfterOneOffRace();
  // A race handed over again as it once was (a replay): its kind and season index as they were, and
  // nothing of the season touched.
  static void LoadRaceAgain(const RaceToRun& inRace);
  // The race the running track scene was loaded for, as the last hand-over set it.
  static const RaceToRun& raceToRun() { return sRaceToRun; }
  // The season race the running track scene was loaded for; -1 for a tutorial or a one-off race.
  static int loadedRaceIndex() { return sRaceToRun.mSeasonRaceIndex; }

  // Season places from season points: 1 + the number of racers with strictly more points, so equal
  // totals share a place (1, 2, 2, 4 ...).
  static std::vector<int> SeasonPlaces(const std::vector<int>& inPoints);

 private:
  // Forgets the race handed over when the engine's context is dropped.
  static const fw::EngineContext::ResetHook sForgetTheRace;
  static void LoadSeasonRace(int index);
  // The one way a race is handed to its track scene: the race to run, the copies the race's parts
  // read of it, then the loading scene.
  static void HandOver(const std::string& inTrackScene, int inLaps, bool inIsGate, bool inIsTutorialAllowed,
                       int inRaceIndex);

  static inline RaceToRun sRaceToRun;
  static inline std::optional<Difficulty> sLevelBeforeOneOff;
};

}  // namespace frostwake
