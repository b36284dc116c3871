// Reads a data folder's settings store the way the game does and prints where the season stands:
// "RaceIndex=N Tutorials=T Season=S". Exits 1, with a line saying why, when the store is unreadable
// or its race index fails its check. The kill test runs it after every kill.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/Prefs.h"
#include "engine/scene/Log.h"
#include "game/persistence/VoMathEncryption.h"
#include "game/race/RaceSchedule.h"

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
  if (!fw::Prefs::Open(argv[1])) {
    std::printf("bad: %s does not read\n", store.c_str());
    return 1;
  }
  using frostwake::RaceSchedule;
  using frostwake::VoMathEncryption;
  const int raceIndex = VoMathEncryption::GetInt(RaceSchedule::kRaceKey, -1);
  if (VoMathEncryption::HasKey(RaceSchedule::kRaceKey) && raceIndex == -1) {
    std::printf("bad: %s fails its check\n", RaceSchedule::kRaceKey);
    return 1;
  }
  const int tutorials = fw::Prefs::GetInt(RaceSchedule::kTutorialRaceKey, 0) != 0 ? 1 : 0;
  const int gateTutorial = fw::Prefs::GetInt(RaceSchedule::kTutorialGateKey, 0) != 0 ? 1 : 0;
  const int season =
      VoMathEncryption::HasKey("Season") ? VoMathEncryption::GetInt("Season", 0) : fw::Prefs::GetInt("Season", 0);
  std::printf("RaceIndex=%d Tutorials=%d Season=%d\n", raceIndex < 0 ? 0 : raceIndex, tutorials + gateTutorial, season);
  return 0;
}
