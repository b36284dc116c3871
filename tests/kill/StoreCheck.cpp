// Reads a data folder's settings store the way the game does and prints where the season stands:
// "RaceIndex=N Raced=R Tutorials=T Season=S HighScore=H Points=P0,P1,...,P9". Exits 1, with a line saying
// why, when the store is unreadable, its race index fails its check, or the points stored cannot come
// from the races run so far (more than those races can give, or points before the tutorials are done).
// The kill test runs it after every kill.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/Prefs.h"
#include "engine/scene/Log.h"
#include "game/persistence/VoMathEncryption.h"
#include "game/race/RaceSchedule.h"

namespace {

using frostwake::RaceSchedule;
using frostwake::VoMathEncryption;

// Stats may be stored plain or scrambled; the store tells which.
int StoredInt(const std::string& inKey, int inDefault) {
  return VoMathEncryption::HasKey(inKey) ? VoMathEncryption::GetInt(inKey, inDefault)
                                         : fw::Prefs::GetInt(inKey, inDefault);
}

// The most points one race gives: 10 to a lap race's winner and 55 to the field; up to all the gates
// to everyone in a Gate Chase.
struct RaceMost {
  int mRacer;
  int mField;
};
RaceMost MostFrom(const RaceSchedule::Race& inRace) {
  if (inRace.isGate()) return {inRace.maxGates(), inRace.maxGates() * RaceSchedule::kRacerCount};
  const int n = RaceSchedule::kRacerCount;
  return {n, n * (n + 1) / 2};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: store_check DATA_DIR\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path store = fs::path(argv[1]) / "prefs";
  std::error_code ec;
  if (fs::exists(fs::symlink_status(store, ec)) && !fs::is_regular_file(fs::symlink_status(store, ec))) {
    std::printf("bad: %s is not a regular file\n", store.c_str());
    return 1;
  }
  fw::LogCapture::SetEcho(false);
  if (!fw::Prefs::Open(argv[1])) {
    std::printf("bad: %s does not read\n", store.c_str());
    return 1;
  }
  const int raceIndex = VoMathEncryption::GetInt(RaceSchedule::kRaceKey, -1);
  if (VoMathEncryption::HasKey(RaceSchedule::kRaceKey) && raceIndex == -1) {
    std::printf("bad: %s fails its check\n", RaceSchedule::kRaceKey);
    return 1;
  }
  const int index = raceIndex < 0 ? 0 : raceIndex;
  const bool raced = VoMathEncryption::GetInt(RaceSchedule::kRaceRacedKey, 0) == 1;
  const int tutorials = (fw::Prefs::GetInt(RaceSchedule::kTutorialRaceKey, 0) != 0 ? 1 : 0) +
                        (fw::Prefs::GetInt(RaceSchedule::kTutorialGateKey, 0) != 0 ? 1 : 0);
  const int season = StoredInt("Season", 0);
  const int highScore = StoredInt("HighScore", 0);

  std::string points;
  int field = 0;
  int most = 0;
  for (int n = 0; n < RaceSchedule::kRacerCount; ++n) {
    const int p = StoredInt(RaceSchedule::RacerPointsKey(n), 0);
    points += (n ? "," : "") + std::to_string(p);
    field += p;
    most = std::max(most, p);
  }
  // The races whose standings may have been shown: those before the current one, and the current one
  // once loaded (its standings come before Next moves the season on).
  RaceMost limit{0, 0};
  const int scored = index + (raced ? 1 : 0);
  for (int i = 0; i < scored && i < RaceSchedule::raceCount(); ++i) {
    const RaceMost race = MostFrom(RaceSchedule::kRaces[static_cast<size_t>(i)]);
    limit.mRacer += race.mRacer;
    limit.mField += race.mField;
  }
  std::printf("RaceIndex=%d Raced=%d Tutorials=%d Season=%d HighScore=%d Points=%s\n", index, raced ? 1 : 0, tutorials,
              season, highScore, points.c_str());
  if ((tutorials < 2 && field > 0) || most > limit.mRacer || field > limit.mField) {
    std::printf("bad: points %s do not fit %d races run (at most %d a racer, %d in all)\n", points.c_str(), scored,
                limit.mRacer, limit.mField);
    return 1;
  }
  return 0;
}
