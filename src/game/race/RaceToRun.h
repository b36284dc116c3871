#pragma once
// The race a track scene is loaded to run, as the schedule hands it over: its scene, laps and kind in
// one value, so that nobody has to work the kind out from the flags the race's parts keep.
#include <string>

namespace frostwake {

struct RaceToRun {
  enum class Kind {
    kTutorial,  // one of the two first-run races
    kSeason,    // a race of the season's table
    kOneOff,    // a race outside the season (from the command line)
  };

  std::string mTrackScene;
  int mLaps = 0;
  bool mIsGate = false;
  bool mIsTutorialAllowed = true;
  int mSeasonRaceIndex = -1;  // -1 for a tutorial or a one-off race
  Kind mKind = Kind::kTutorial;

  bool isTutorial() const { return mKind == Kind::kTutorial; }
  bool isSeason() const { return mKind == Kind::kSeason; }
  bool isOneOff() const { return mKind == Kind::kOneOff; }
};

}  // namespace frostwake
