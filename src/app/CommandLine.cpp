/*
 * Turns the command line's words into an Options value, or into the text of the first fault found,
 * and supplies the help text, the version line and the default data folder. ParseCommandLine makes
 * one pass that checks each option's own value, then a second set of checks on which options may
 * go together, since those can only be judged once every word is read. Nothing here prints or
 * exits: the caller gets a ParseResult or a string and acts on it. The track names come from
 * RaceSchedule, so the help, the --race check and its error messages agree.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/WholeNumber.h"
#include "content/tracks/PlayerTracks.h"
#include "game/ai/RacerAIDifficulty.h"
#include "game/race/RaceSchedule.h"

#ifndef FROSTWAKE_VERSION
// VersionText appends this to a std::string, so a build that sets it must define it as a quoted
// string.
#define FROSTWAKE_VERSION "0.0.0"
#endif

namespace frostwake {
namespace {

// Takes whatever strtod reads as long as nothing is left over: "1e3" gives 1000, while "5s" stops
// at the 's' and fails. On failure out keeps its old value.
bool ParseSeconds(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // Written as !(v >= 0.0) rather than v < 0.0 because every comparison with NaN is false, so
  // "nan" is refused too. The upper limit also turns away "inf".
  if (*end != '\0' || !(v >= 0.0) || v > 1e9) return false;
  out = v;
  return true;
}

// A plain decimal from 0 to 1, the whole text of it (no sign, exponent, spaces, "nan" or "inf").
bool ParseUnit(const std::string& text, float& out) {
  // The character test comes first because strtod alone would accept "+0.5", "1e-1" or "nan". It
  // does not settle the shape of the number: "0.5.1" and "." pass it, and are caught below because
  // strtod stops at a dot it cannot use.
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return false;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (*end != '\0' || !(v >= 0.0 && v <= 1.0)) return false;
  out = static_cast<float>(v);
  return true;
}

}  // namespace

std::string TrackSceneList() {
  std::string list;
  // The separator goes in front of every name but the first, so the list has no trailing comma.
  for (const std::string& track : RaceSchedule::kTrackNames) list += (list.empty() ? "" : ", ") + track;
  return list;
}

std::string HelpText() {
  // The defaults and the option list here are plain text, tied to nothing in the parser: a new
  // option or a changed default has to be written here as well.
  return "usage: frostwake [options]\n"
         "  (no options)       play in a window\n"
         "  --headless         no window, no audio device, fixed 1/30 s frames, as fast as it can\n"
         "  --data-dir DIR     folder of the settings store and logs\n"
         "                     (default: $XDG_DATA_HOME/frostwake, else ~/.local/share/frostwake)\n"
         "  --seed N           random seed (headless default 1; a window run draws a fresh one)\n"
         "  --autopilot        the player's racer drives itself and every screen is clicked through\n"
         "  --autopilot-skill S  with --autopilot: how well it drives, 0 to 1 (default 1); lower\n"
         "                     reacts later, holds a looser line and steers less steadily\n"
         "  --race SCENE       go straight to one race on a track scene, skipping the menus: one of\n"
         "                     the game's tracks or a track file DATA_DIR/tracks/SCENE.json\n"
         "  --laps N           laps for --race (default 5)\n"
         "  --gate             make --race a Gate Chase race\n"
         "  --season           with --autopilot: play from the saved position to the end of the season\n"
         "  --max-seconds S    stop after S seconds of game time\n"
         "  --report FILE      write a JSON report of every race run\n"
         "  --screenshot FILE  write a PNG of the frame at --screenshot-at S seconds, then exit\n"
         "  --screenshot-at S  game time of the screenshot (default 1)\n"
         "  --size WxH         window and render size (default 1280x720)\n"
         "  --platform NAME    desktop (default), android or ios\n"
         "  --difficulty LEVEL easy, normal or hard for this run (default: the one set in the options)\n"
         "  --assets DIR       folder of the game's data (default: $FROSTWAKE_ASSETS, then the\n"
         "                     installed data folder, then the source tree it was built from)\n"
         "  --record FILE      record the --race run's race (seed, settings, steering) to FILE\n"
         "  --replay FILE      play a recorded race back: in a window to watch (Space holds it, Up\n"
         "                     and Down change its speed), headless to run it again for --report\n"
         "  --no-frame-cap     in a window: no vsync and no frame rate cap (for measuring)\n"
         "  --frame-stats S    in a window: at the end, log the frames' rate and CPU time from S\n"
         "                     seconds of game time on\n"
         "  --check-track FILE check a track file: print its lap length, pieces, the laps a race on\n"
         "                     it can run and the first fault found (status 0, or 1 on a fault)\n"
         "  --network-test ROLE  server or client: start the local network test on the address\n"
         "                     and port in the settings store (default 127.0.0.1:25000) and log\n"
         "                     it; the client stops once connected (status 0), the server on\n"
         "                     Ctrl-C; --max-seconds S bounds either in wall time\n"
         "  --version          print the version and exit\n"
         "  --help             this text\n"
         "Every option also takes the form --opt=value.\n"
         "Tracks for --race: " +
         TrackSceneList() + "\n";
}

// The game's own tracks are matched by name without touching the disk. Any other name must get
// past NameFault before it is made part of a path.
bool IsTrackScene(const std::string& inName, const std::string& inDataDir) {
  const auto& tracks = RaceSchedule::kTrackNames;
  if (std::find(tracks.begin(), tracks.end(), inName) != tracks.end()) return true;
  // A player's track is its file; whether the reader takes it is found when the game scans the folder.
  if (!PlayerTracks::NameFault(inName).empty()) return false;
  const std::string folder = inDataDir.empty() ? DefaultDataDir() : inDataDir;
  std::error_code ec;
  // symlink_status looks at the entry itself, so a link counts even when its target is gone. With
  // the error code overload, a folder that is absent or cannot be read gives false instead of an
  // exception.
  return std::filesystem::exists(
      std::filesystem::symlink_status(std::filesystem::path(folder) / "tracks" / (inName + ".json"), ec));
}

std::string VersionText() { return std::string("frostwake ") + FROSTWAKE_VERSION + "\n"; }

// args must not hold the program's name: its first entry is read as an option like the rest. When
// an option is repeated the last value wins, and --help or --version does not end the pass, so a
// bad option after either is still an error.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  // Returns a copy of the whole result, so "return fail(...)" both records the message and ends
  // the parse at the first fault.
  auto fail = [&r](std::string message) {
    r.error = std::move(message);
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    // "--opt=value" is the same as "--opt value".
    std::string a = args[i];
    std::optional<std::string> inlineValue;
    // Splits at the first '=' only, so "--report=a=b.json" gives the option "--report" and the
    // value "a=b.json". The value is copied out before the resize cuts it off.
    if (size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = a.substr(eq + 1);
      a.resize(eq);
    }
    bool valueTaken = false;
    // Fetches the option's value, from after the '=' or else from the next word, which it steps
    // over so that the loop does not read it as an option. The next word is taken whatever it
    // looks like: "--report --headless" names a file "--headless". An inline value may be empty,
    // as in "--data-dir=", which is why the callers test v.empty() too.
    auto value = [&](std::string& out) {
      valueTaken = true;
      if (inlineValue) {
        out = *inlineValue;
        return true;
      }
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    // Stays empty when no value follows, so the messages that quote it then end in ''.
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--assets") {
      if (!value(v) || v.empty()) return fail("--assets needs a folder");
      o.assets = v;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--autopilot-skill") {
      if (!value(v) || !ParseUnit(v, o.autopilotSkill))
        return fail("--autopilot-skill needs a number from 0 to 1, not '" + v + "'");
      // Remembers that the option was typed, as the value alone cannot tell: "--autopilot-skill 1"
      // equals the default but is still refused without --autopilot.
      o.autopilotSkillGiven = true;
    } else if (a == "--gate") {
      o.gate = true;
    } else if (a == "--season") {
      o.season = true;
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
      o.dataDir = v;
    } else if (a == "--seed") {
      long n;
      // The limit is the largest 32-bit unsigned value, so the cast below loses nothing.
      if (!value(v) || !ParseLong(v, 0, 4294967295L, n))
        return fail("--seed needs a whole number from 0 to 4294967295, not '" + v + "'");
      o.seed = static_cast<unsigned>(n);
      o.seedGiven = true;
    } else if (a == "--race") {
      if (!value(v) || v.empty()) return fail("--race needs a track scene name: " + TrackSceneList());
      o.race = v;
    } else if (a == "--check-track") {
      if (!value(v) || v.empty()) return fail("--check-track needs a track file");
      o.checkTrack = v;
    } else if (a == "--network-test") {
      if (!value(v) || (v != "server" && v != "client")) return fail("--network-test must be server or client");
      o.networkTest = v;
    } else if (a == "--laps") {
      long n;
      // The same kMaxLaps is handed to TrackCheck::Run by CheckTrackFile, so the track check and a
      // race share one limit.
      if (!value(v) || !ParseLong(v, 1, kMaxLaps, n))
        return fail("--laps needs a whole number from 1 to " + std::to_string(kMaxLaps) + ", not '" + v + "'");
      o.laps = static_cast<int>(n);
      o.lapsGiven = true;
    } else if (a == "--max-seconds") {
      double s;
      if (!value(v) || !ParseSeconds(v, s)) return fail("--max-seconds needs a number of seconds, not '" + v + "'");
      o.maxSeconds = s;
    } else if (a == "--no-frame-cap") {
      o.noFrameCap = true;
    } else if (a == "--frame-stats") {
      double s;
      if (!value(v) || !ParseSeconds(v, s)) return fail("--frame-stats needs a number of seconds, not '" + v + "'");
      o.frameStatsFrom = s;
    } else if (a == "--report") {
      if (!value(v) || v.empty()) return fail("--report needs a file name");
      o.report = v;
    } else if (a == "--record") {
      if (!value(v) || v.empty()) return fail("--record needs a file name");
      o.record = v;
    } else if (a == "--replay") {
      if (!value(v) || v.empty()) return fail("--replay needs a replay file");
      o.replay = v;
    } else if (a == "--screenshot") {
      if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
      o.screenshot = v;
    } else if (a == "--screenshot-at") {
      double s;
      if (!value(v) || !ParseSeconds(v, s)) return fail("--screenshot-at needs a number of seconds, not '" + v + "'");
      o.screenshotAt = s;
      o.screenshotAtGiven = true;
    } else if (a == "--size") {
      if (!value(v)) return fail("--size needs WIDTHxHEIGHT");
      size_t x = v.find('x');
      long w, h;
      // The test for a missing 'x' has to come first: npos + 1 wraps to 0, and the whole text
      // would be read as the height. "1280x720" splits into "1280" and "720"; a capital 'X' is not
      // found and fails.
      if (x == std::string::npos || !ParseLong(v.substr(0, x), 1, 16384, w) || !ParseLong(v.substr(x + 1), 1, 16384, h))
        return fail("--size needs WIDTHxHEIGHT with each from 1 to 16384, not '" + v + "'");
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else if (a == "--platform") {
      if (!value(v) || (v != "desktop" && v != "android" && v != "ios"))
        return fail("--platform must be desktop, android or ios, not '" + v + "'");
      o.platform = v;
    } else if (a == "--difficulty") {
      // FromName serves only as a test here; the option keeps the name as text.
      if (!value(v) || !RacerAIDifficulty::FromName(v))
        return fail("--difficulty must be easy, normal or hard, not '" + v + "'");
      o.difficulty = v;
    } else {
      return fail("unknown option '" + a + "' (see --help)");
    }
    // Catches a value given to a plain switch, such as "--headless=yes": no branch asked for it,
    // so valueTaken is still false.
    if (inlineValue && !valueTaken) return fail(a + " takes no value, not '" + *inlineValue + "'");
  }
  // Only a track can be raced: any other scene would wait in the loader or end without a race. Checked
  // after every option, as the player's own tracks live in the data folder --data-dir may name later.
  if (!o.race.empty() && !IsTrackScene(o.race, o.dataDir))
    return fail("--race: no track scene named '" + o.race + "'; the tracks are " + TrackSceneList() +
                ", and the player's own in the data folder's tracks folder");
  if (!o.checkTrack.empty() && (!o.race.empty() || o.autopilot || o.season)) return fail("--check-track goes alone");
  if (!o.networkTest.empty() && (!o.race.empty() || o.autopilot || o.season || o.headless || !o.checkTrack.empty() ||
                                 !o.report.empty() || !o.screenshot.empty()))
    return fail("--network-test goes alone, with --data-dir and --max-seconds at most");
  // An empty o.race means --race was not given, since its branch refuses an empty name.
  if (o.lapsGiven && o.race.empty()) return fail("--laps only goes with --race");
  if (o.gate && o.race.empty()) return fail("--gate only goes with --race");
  if (!o.record.empty() && o.race.empty()) return fail("--record only goes with --race");
  // The replay brings its own race, seed and settings.
  if (!o.replay.empty() && (!o.race.empty() || o.autopilot || o.season || o.seedGiven || !o.difficulty.empty()))
    return fail("--replay brings its own race: not with --race, --autopilot, --season, --seed or --difficulty");
  if (o.season && !o.autopilot) return fail("--season only goes with --autopilot");
  if (o.autopilotSkillGiven && !o.autopilot) return fail("--autopilot-skill only goes with --autopilot");
  if (o.headless && (o.noFrameCap || o.frameStatsFrom))
    return fail("--no-frame-cap and --frame-stats go with a window, not --headless");
  // Uses the flag rather than the time, so that asking for the default time without --screenshot
  // is refused as well.
  if (o.screenshotAtGiven && o.screenshot.empty()) return fail("--screenshot-at only goes with --screenshot");
  return r;
}

// Only works out the path, reading the environment at each call; it does not create the folder.
std::string DefaultDataDir() {
  // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base-directory rules say.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/frostwake";
  // An empty HOME counts as unset; otherwise the path would start at the root folder.
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/frostwake";
  // The last resort is relative, so it depends on the folder the program is started from.
  return "./frostwake-data";
}

}  // namespace frostwake
