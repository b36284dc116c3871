#include "game/race/RaceSchedule.h"

#include "engine/platform/Prefs.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/Log.h"
#include "game/persistence/VoMathEncryption.h"
#include "game/persistence/VoStats.h"
#include "game/race/GameRace.h"
#include "game/race/Loader.h"
#include "game/race/SeasonEnd.h"
#include "game/race/SpawnRacers.h"
#include "game/services/LoomDeck.h"

namespace frostwake {
using namespace fw;

namespace {

// Index i: track (i mod n) div 2, length i div n, a gate race when i is even; n is twice the tracks.
constexpr auto MakeRaces() {
  constexpr int n = RaceSchedule::kRacesPerLength;
  std::array<RaceSchedule::Race, RaceSchedule::kRaceLengths.size() * n> races{};
  // With three tracks n is 6: index 7 has length index 7 / 6 = 1, so 3 laps; it is odd, so a lap
  // race; and its track is (7 % 6) / 2 = 0.
  for (int i = 0; i < static_cast<int>(races.size()); ++i)
    races[static_cast<size_t>(i)] = {i / n, i % 2 == 0 ? 10 : 0, (i % n) / 2};
  return races;
}

template <class Pick>
std::array<std::string, RaceSchedule::kTrackCount> TrackTexts(Pick inPick) {
  std::array<std::string, RaceSchedule::kTrackCount> texts;
  for (size_t i = 0; i < texts.size(); ++i) texts[i] = inPick(RaceSchedule::kTracks[i]);
  return texts;
}

// Called before a tutorial loads and when the season moves on, but not when a season race loads. A
// missing stat is skipped.
void AllowReRace() {
  if (VoStatBool* stat = VoStats::Instance()->GetBoolStat("IsReRaceAllowed")) stat->SetStat(true);
}

}  // namespace

const std::array<std::string, RaceSchedule::kTrackCount> RaceSchedule::kTrackNames =
    TrackTexts([](const TrackEntry& inTrack) { return inTrack.mScene; });
const std::array<std::string, RaceSchedule::kTrackCount> RaceSchedule::kTrackPresentationName =
    TrackTexts([](const TrackEntry& inTrack) { return inTrack.mPresentationName; });
// The table holds indices instead of strings, so building it does not depend on the name arrays
// being ready.
const std::array<RaceSchedule::Race, RaceSchedule::kRaces.size()> RaceSchedule::kRaces = MakeRaces();

int RaceSchedule::Race::length() const { return kRaceLengths[static_cast<size_t>(mLengthIndex)]; }
const std::string& RaceSchedule::Race::trackName() const { return kTrackNames[static_cast<size_t>(mNameIndex)]; }
const std::string& RaceSchedule::Race::trackPresentationName() const {
  return kTrackPresentationName[static_cast<size_t>(mNameIndex)];
}

int RaceSchedule::currentRace() {
  int index = VoMathEncryption::GetInt(kRaceKey, 0);
  // A value that passed its check but lies outside the season can only come from a foreign store;
  // like a failed check, it restarts the season rather than reading past the table.
  if (index < 0 || index >= raceCount()) return 0;
  return index;
}

// LoadSeasonRace sets this mark and NextRace clears it, which keeps PreRaceInfo from moving on
// twice for one race.
bool RaceSchedule::isCurrentRaceRaced() { return VoMathEncryption::GetInt(kRaceRacedKey, 0) == 1; }
void RaceSchedule::SetIsCurrentRaceRaced(bool raced) { VoMathEncryption::SetInt(kRaceRacedKey, raced ? 1 : 0); }
bool RaceSchedule::isTutorialRaceShown() { return Prefs::GetInt(kTutorialRaceKey, 0) != 0; }
void RaceSchedule::SetIsTutorialRaceShown(bool shown) { Prefs::SetInt(kTutorialRaceKey, shown ? 1 : 0); }
bool RaceSchedule::isTutorialGateShown() { return Prefs::GetInt(kTutorialGateKey, 0) != 0; }
void RaceSchedule::SetIsTutorialGateShown(bool shown) { Prefs::SetInt(kTutorialGateKey, shown ? 1 : 0); }

void RaceSchedule::HandOver(const std::string& inTrackScene, int inLaps, bool inIsGate, bool inIsTutorialAllowed,
                            int inRaceIndex) {
  // Only a season race has an index; of the others, only the first-run tutorials allow a tutorial.
  const RaceToRun::Kind kind = inRaceIndex >= 0      ? RaceToRun::Kind::kSeason
                               : inIsTutorialAllowed ? RaceToRun::Kind::kTutorial
                                                     : RaceToRun::Kind::kOneOff;
  sRaceToRun = {inTrackScene, inLaps, inIsGate, inIsTutorialAllowed, inRaceIndex, kind};
  GameRace::sLapCount = sRaceToRun.mLaps;
  GameRace::sIsGate = sRaceToRun.mIsGate;
  SpawnRacers::sIsTutorialAllowed = sRaceToRun.mIsTutorialAllowed;
  Loader::LoadTrack(sRaceToRun.mTrackScene);
}

// The index -1 marks a race that belongs to no season slot; the stored season index is not
// touched.
void RaceSchedule::LoadTutoiralGate() { HandOver(kTrackNames[0], kRaceLengths[0], true, true, -1); }

void RaceSchedule::LoadTutorialRace() { HandOver(kTrackNames[0], kRaceLengths[0], false, true, -1); }

void RaceSchedule::LoadOneOffRace(const std::string& inTrackScene, int inLaps, bool inIsGate,
                                  std::optional<Difficulty> inLevel) {
  // The stats come up as the first scene would bring them: the race's screens read them.
  VoStats::Instance();
  if (inLevel) {
    if (!sLevelBeforeOneOff) sLevelBeforeOneOff = RacerAIDifficulty::current();
    RacerAIDifficulty::SetCurrent(*inLevel);
  }
  HandOver(inTrackScene, inLaps, inIsGate, false, -1);
}

void RaceSchedule::LoadRaceAgain(const RaceToRun& inRace) {
  VoStats::Instance();
  HandOver(inRace.mTrackScene, inRace.mLaps, inRace.mIsGate, inRace.mIsTutorialAllowed, inRace.mSeasonRaceIndex);
}

void RaceSchedule::LoadRace() {
  if (!isTutorialGateShown()) {
    AllowReRace();
    LoadTutoiralGate();
    return;
  }
  if (!isTutorialRaceShown()) {
    AllowReRace();
    LoadTutorialRace();
    return;
  }
  int index = currentRace();
  if (index <= 2) {
    Log("ad before race");
    // The callback holds its own copy of the index, so it stays valid if it runs after this
    // function has returned.
    LoomDeck::ShowAd(kAdTag, [index] { LoadSeasonRace(index); });
    return;
  }
  LoadSeasonRace(index);
}

void RaceSchedule::LoadSeasonRace(int index) {
  // From here the race counts as run: a kill or a quit before its standings forfeits it, and it must
  // not come back as an unraced race to try again.
  SetIsCurrentRaceRaced(true);
  VoStats::SaveAll();
  const Race& race = kRaces[static_cast<size_t>(index)];
  HandOver(race.trackName(), race.length(), race.isGate(), true, index);
}

std::vector<int> RaceSchedule::SeasonPlaces(const std::vector<int>& inPoints) {
  std::vector<int> places(inPoints.size(), 1);
  for (size_t k = 0; k < inPoints.size(); ++k)
    for (int other : inPoints)
      if (other > inPoints[k]) ++places[k];
  return places;
}

void RaceSchedule::NextRace() {
  AllowReRace();
  int index = currentRace();
  SetIsCurrentRaceRaced(false);
  if (index + 1 == raceCount()) {
    // The season ends as its last race is counted, however it was left: its records first, then the
    // new season, both in the one save below.
    SeasonEnd::Record();
    VoStats* stats = VoStats::Instance();
    for (int n = 0; n < kRacerCount; ++n)
      if (VoStatInt* points = stats->GetIntStat(RacerPointsKey(n))) points->SetStat(0);
    if (VoStatInt* place = stats->GetIntStat("Racer0Place")) place->SetStat(10);
    index = 0;
  } else {
    index += 1;
  }
  VoMathEncryption::SetInt(kRaceKey, index);
  if (VoStats::SaveAll() && index == 0) Log("RaceSchedule: the season is over and saved");
}

void RaceSchedule::RestoreLevelAfterOneOffRace() {
  if (sLevelBeforeOneOff) RacerAIDifficulty::SetCurrent(*sLevelBeforeOneOff);
  sLevelBeforeOneOff.reset();
}

void RaceSchedule::CountLoadedRaceAsRun() {
  if (isTutorialGateShown() && isTutorialRaceShown() && isCurrentRaceRaced()) NextRace();
}

// A fresh engine starts with no race handed over.
const fw::EngineContext::ResetHook RaceSchedule::sForgetTheRace{[] { sRaceToRun = RaceToRun{}; }};

}  // namespace frostwake
