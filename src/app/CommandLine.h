#pragma once
// The command line of the frostwake executable. Tests and tools rely on it; keep --help in step.
#include <optional>
#include <string>
#include <vector>

#include "game/race/RaceSchedule.h"

namespace frostwake {

// The most laps --race may run.
inline constexpr int kMaxLaps = RaceSchedule::kMaxLaps;

struct Options {
  bool headless = false;
  std::string dataDir;  // empty: the default folder
  unsigned seed = 1;
  bool seedGiven = false;
  bool autopilot = false;
  float autopilotSkill = 1.0f;  // how well the autopilot drives, 0 to 1
  bool autopilotSkillGiven = false;
  std::string race;
  int laps = 5;
  bool lapsGiven = false;
  bool gate = false;
  bool season = false;
  std::optional<double> maxSeconds;
  std::string report;
  std::string screenshot;
  double screenshotAt = 1.0;
  bool screenshotAtGiven = false;
  int width = 1280, height = 720;
  std::string platform = "desktop";
  std::string assets;       // empty: FROSTWAKE_ASSETS, the installed data, the source tree
  std::string difficulty;   // "easy", "normal" or "hard" for this run; empty: the stored setting
  std::string record;       // the --race run's race to this replay file
  std::string replay;       // play this replay file back instead of a race of its own
  bool noFrameCap = false;  // a window's frames as fast as they come
  // Not on the command line: a test that drives a window with pushed keys shares its display with other
  // tests' windows, which take the focus; such a run must not pause when they do.
  bool pausesOnFocusLoss = true;
  std::optional<double> frameStatsFrom;  // log the frames' cost from this game time on
  std::string checkTrack;                // a track file to check, instead of playing
  std::string networkTest;               // "server" or "client": run the local network test, instead of playing
  bool help = false;
  bool version = false;
};

struct ParseResult {
  Options options;
  std::string error;  // one line naming what was wrong; empty on success
  bool ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();
// The scenes --race accepts: the season's tracks, and a plain name with a file in the tracks folder of
// the data folder (inDataDir, or the default one when empty).
bool IsTrackScene(const std::string& inName, const std::string& inDataDir = "");
// "Oval, Infinity, ...", for messages.
std::string TrackSceneList();
// "frostwake <version>", the version of the build.
std::string VersionText();
// The folder used when --data-dir is not given: $XDG_DATA_HOME/frostwake, else ~/.local/share/frostwake.
std::string DefaultDataDir();

}  // namespace frostwake
