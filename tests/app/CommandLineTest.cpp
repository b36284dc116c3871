/*
 * Checks the command line at two levels. The CommandLine tests call ParseCommandLine inside the
 * test process and read either its options or its error. The GameBinary tests start the built game
 * as a child process through RunGame and judge it by exit status, output and the files it leaves.
 * Tests that touch the disk work in temporary folders named after the process id, and the one that
 * changes HOME and XDG_DATA_HOME puts them back before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "game/race/RaceSchedule.h"
#include "support/ChildProcess.h"

using frostwake::ParseCommandLine;
namespace fs = std::filesystem;

namespace {

// The arguments are taken by value because the binary's path is put in front of them; a caller
// passes only the options, as in a shell after the program name.
testsupport::RunResult RunGame(std::vector<std::string> inArgs) {
  inArgs.insert(inArgs.begin(), FROSTWAKE_BINARY);
  return testsupport::Run(inArgs);
}

}  // namespace

TEST(CommandLine, BadValuesNameTheOption) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  // Each row is refused for one of three reasons: a value is missing, a value is malformed or out
  // of range, or options do not go together. "0x0" has the right form but no area, while "800"
  // lacks its second number. "3" is a good lap count, yet it is refused without a race, and "0.5"
  // is a good skill, yet it is refused without the autopilot. The skill rows also pin down a plain
  // decimal: no exponent, no leading space, no trailing letter, no "nan".
  const Case cases[] = {
      {{"--laps", "x"}, "--laps"},
      {{"--size", "0x0"}, "--size"},
      {{"--size", "800"}, "--size"},
      {{"--bogus"}, "--bogus"},
      {{"--seed", "-1"}, "--seed"},
      {{"--max-seconds", "soon"}, "--max-seconds"},
      {{"--platform", "amiga"}, "--platform"},
      {{"--difficulty", "Hard"}, "--difficulty"},
      {{"--difficulty", ""}, "--difficulty"},
      {{"--difficulty"}, "--difficulty"},
      {{"--autopilot", "--autopilot-skill"}, "--autopilot-skill"},
      {{"--autopilot", "--autopilot-skill", ""}, "--autopilot-skill"},
      {{"--autopilot", "--autopilot-skill", "1.5"}, "--autopilot-skill"},
      {{"--autopilot", "--autopilot-skill", "-0.1"}, "--autopilot-skill"},
      {{"--autopilot", "--autopilot-skill", "half"}, "--autopilot-skill"},
      {{"--autopilot", "--autopilot-skill", "0.5x"}, "--autopilot-skill"},
      {{"--autopilot", "--autopilot-skill", "nan"}, "--autopilot-skill"},
      {{"--autopilot", "--autopilot-skill", "5e-1"}, "--autopilot-skill"},
      {{"--autopilot", "--autopilot-skill", " 0.5"}, "--autopilot-skill"},
      {{"--autopilot-skill", "0.5"}, "--autopilot"},
      {{"--race"}, "--race"},
      {{"--laps", "3"}, "--laps"},
      {{"--season"}, "--season"},
      {{"--frame-stats", "later"}, "--frame-stats"},
      {{"--headless", "--no-frame-cap"}, "--no-frame-cap"},
      {{"--record", "a.replay"}, "--record"},
      {{"--race", "Oval", "--record"}, "--record"},
      {{"--replay"}, "--replay"},
      {{"--replay", "a.replay", "--race", "Oval"}, "--replay"},
      {{"--replay", "a.replay", "--autopilot"}, "--replay"},
      {{"--replay", "a.replay", "--seed", "2"}, "--replay"},
      {{"--network-test", "both"}, "--network-test"},
      {{"--network-test"}, "--network-test"},
      {{"--network-test", "server", "--race", "Oval"}, "--network-test"},
      {{"--headless", "--network-test", "client"}, "--network-test"},
  };
  for (const Case& c : cases) {
    auto r = ParseCommandLine(c.args);
    EXPECT_FALSE(r.ok()) << c.args[0];
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    // The error has to stay on a single line, so a parser that adds a usage text below the message
    // fails here.
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line: " << r.error;
  }
}

TEST(CommandLine, RaceTakesOnlyTrackScenesAndNamesThem) {
  // "oval" is in the list because names match by exact case; the others are screens or no scene at
  // all.
  for (const char* scene : {"Hub", "Loader", "Splash", "PreRace", "Results", "Nowhere", "oval"}) {
    auto r = ParseCommandLine({"--race", scene});
    EXPECT_FALSE(r.ok()) << scene;
    EXPECT_NE(r.error.find(scene), std::string::npos) << r.error;
    // The refusal must quote the bad name and also list the tracks to choose from, in this order
    // and with this separator.
    EXPECT_NE(r.error.find("Oval, Infinity"), std::string::npos) << r.error;
  }
  // Looping over the game's own list means a track added there is tested without a change here.
  for (const std::string& track : frostwake::RaceSchedule::kTrackNames)
    EXPECT_TRUE(ParseCommandLine({"--race", track}).ok()) << track;
}

// A track of the player's own is a file in the data folder's tracks folder, whichever order the options
// come in; a screen's name stays refused even with a file of that name there.
TEST(CommandLine, RaceTakesTheTrackFilesOfTheDataFolder) {
  const fs::path dir = fs::temp_directory_path() / ("frostwake-own-line-" + std::to_string(::getpid()));
  fs::create_directories(dir / "tracks");
  // Both files hold just an empty object. Fjord is still accepted below, so parsing goes by the
  // file's presence and leaves its content alone.
  for (const char* name : {"Fjord.json", "Hub.json"}) std::ofstream(dir / "tracks" / name) << "{}";
  // The race stands before the folder that makes it valid, so the name can only be judged once all
  // options have been read.
  EXPECT_TRUE(ParseCommandLine({"--race", "Fjord", "--data-dir", dir.string()}).ok());
  EXPECT_TRUE(ParseCommandLine({"--data-dir", dir.string(), "--race", "Fjord"}).ok());
  // Without --data-dir the default folder is searched. The second half lets the test pass on a
  // machine whose player really has a Fjord track there.
  EXPECT_FALSE(ParseCommandLine({"--race", "Fjord"}).ok() &&
               !fs::exists(frostwake::DefaultDataDir() + "/tracks/Fjord.json"));
  EXPECT_FALSE(ParseCommandLine({"--race", "Hub", "--data-dir", dir.string()}).ok());
  EXPECT_FALSE(ParseCommandLine({"--race", "Nope", "--data-dir", dir.string()}).ok());
  // Checking a track file is a job of its own and does not combine with a race. The next line
  // shows that the check parses alone, with a file this test never created.
  EXPECT_FALSE(ParseCommandLine({"--check-track", "x.json", "--race", "Oval"}).ok());
  EXPECT_TRUE(ParseCommandLine({"--check-track", "x.json"}).ok());
  fs::remove_all(dir);
}

TEST(CommandLine, GoodValuesAreRead) {
  auto r = ParseCommandLine({"--headless", "--seed", "7", "--race", "Oval", "--laps", "3", "--gate", "--size",
                             "640x360", "--platform", "ios", "--max-seconds", "2.5", "--data-dir", "/tmp/x"});
  // Stops the test here on a refusal, since the optional values dereferenced further down would
  // then be empty.
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.seed, 7u);
  EXPECT_EQ(r.options.race, "Oval");
  EXPECT_EQ(r.options.laps, 3);
  EXPECT_TRUE(r.options.gate);
  EXPECT_EQ(r.options.width, 640);
  EXPECT_EQ(r.options.height, 360);
  EXPECT_EQ(r.options.platform, "ios");
  EXPECT_DOUBLE_EQ(*r.options.maxSeconds, 2.5);
  EXPECT_EQ(r.options.difficulty, "");  // the stored setting
  // Options left out keep their defaults: the frame cap stays on and no time for frame statistics
  // is set.
  EXPECT_FALSE(r.options.noFrameCap);
  EXPECT_FALSE(r.options.frameStatsFrom);
  auto measured = ParseCommandLine({"--no-frame-cap", "--frame-stats", "3"});
  ASSERT_TRUE(measured.ok()) << measured.error;
  EXPECT_TRUE(measured.options.noFrameCap);
  EXPECT_DOUBLE_EQ(*measured.options.frameStatsFrom, 3.0);
  // r was parsed without a skill, so this is the default, full skill.
  EXPECT_EQ(r.options.autopilotSkill, 1.0f);
  struct Skill {
    const char* text;
    float value;
  };
  // Exact comparison works because 0, 0.5, 0.75 and 1 have exact binary forms; a value such as 0.1
  // would tie the test to how the text is rounded. Both ends of the range are allowed, and so is a
  // missing leading zero.
  for (const Skill& s :
       {Skill{"0", 0.0f}, Skill{"1", 1.0f}, Skill{"0.75", 0.75f}, Skill{".5", 0.5f}, Skill{"1.0", 1.0f}}) {
    auto d = ParseCommandLine({"--autopilot", std::string("--autopilot-skill=") + s.text});
    ASSERT_TRUE(d.ok()) << s.text << ": " << d.error;
    EXPECT_EQ(d.options.autopilotSkill, s.value) << s.text;
  }
  for (const char* level : {"easy", "normal", "hard"}) {
    auto d = ParseCommandLine({"--difficulty", level});
    ASSERT_TRUE(d.ok()) << d.error;
    EXPECT_EQ(d.options.difficulty, level);
  }
}

// Each option given as "--opt value" and as "--opt=value" reads the same.
TEST(CommandLine, EqualsFormReadsAsTheSpacedForm) {
  // Every row is one option and its value, so args[0] and args[1] below are always there. The data
  // folder's value contains a "=" of its own, to show that it survives both forms.
  const std::vector<std::vector<std::string>> spaced = {
      {"--seed", "42"},         {"--race", "Peak"},       {"--laps", "3"},           {"--data-dir", "/tmp/a=b"},
      {"--max-seconds", "9.5"}, {"--report", "r.json"},   {"--screenshot", "s.png"}, {"--size", "640x360"},
      {"--platform", "ios"},    {"--difficulty", "hard"}, {"--assets", "/x"},        {"--frame-stats", "2"}};
  for (const auto& args : spaced) {
    // For {"--seed", "42"} this gives the two words as they are and the single word "--seed=42".
    std::vector<std::string> twoWords = args, oneWord = {args[0] + "=" + args[1]};
    if (args[0] == "--laps") {  // laps only go with a race
      // The race goes in front in both forms, each written in its own style, so the two lines
      // still mean the same.
      twoWords.insert(twoWords.begin(), {"--race", "Oval"});
      oneWord.insert(oneWord.begin(), "--race=Oval");
    }
    auto a = ParseCommandLine(twoWords), b = ParseCommandLine(oneWord);
    ASSERT_TRUE(a.ok()) << a.error;
    ASSERT_TRUE(b.ok()) << args[0] << ": " << b.error;
    // All these fields are compared for every option, so a form that also disturbs a different
    // setting is caught too.
    EXPECT_EQ(a.options.seed, b.options.seed);
    EXPECT_EQ(a.options.race, b.options.race);
    EXPECT_EQ(a.options.laps, b.options.laps);
    EXPECT_EQ(a.options.dataDir, b.options.dataDir);
    EXPECT_EQ(a.options.maxSeconds, b.options.maxSeconds);
    EXPECT_EQ(a.options.report, b.options.report);
    EXPECT_EQ(a.options.screenshot, b.options.screenshot);
    EXPECT_EQ(a.options.width, b.options.width);
    EXPECT_EQ(a.options.platform, b.options.platform);
    EXPECT_EQ(a.options.difficulty, b.options.difficulty);
    EXPECT_EQ(a.options.assets, b.options.assets);
    EXPECT_EQ(a.options.frameStatsFrom, b.options.frameStatsFrom);
  }
  // Only the first "=" splits: the value keeps the rest.
  EXPECT_EQ(ParseCommandLine({"--data-dir=/tmp/a=b"}).options.dataDir, "/tmp/a=b");
}

TEST(CommandLine, EqualsFormErrors) {
  struct Case {
    std::string arg, mentions;
  };
  // Nothing after the "=" counts as a missing value, and a plain switch refuses any value. The row
  // with Nowhere looks for "Oval" because that error lists the valid tracks.
  const Case cases[] = {{"--seed=", "--seed"},        {"--seed=x", "--seed"},           {"--headless=1", "--headless"},
                        {"--race=Nowhere", "Oval"},   {"--gate=yes", "takes no value"}, {"--bogus=1", "--bogus"},
                        {"--data-dir=", "--data-dir"}};
  for (const Case& c : cases) {
    auto r = ParseCommandLine({c.arg});
    EXPECT_FALSE(r.ok()) << c.arg;
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.arg << ": " << r.error;
  }
}

TEST(CommandLine, RelativeXdgDataHomeIsIgnored) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // The values are copied before the first setenv, which may invalidate what getenv returned.
  // After that the old pointers serve only to tell whether a variable was set.
  const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
  ::setenv("HOME", "/home/racer", 1);
  ::setenv("XDG_DATA_HOME", "/srv/data", 1);
  EXPECT_EQ(frostwake::DefaultDataDir(), "/srv/data/frostwake");
  // "~/data" is relative as well: the shell expands a tilde, the environment does not. An empty
  // value is treated like an unset one, so all four fall back to the folder under HOME.
  for (const char* relative : {"data", "./data", "~/data", ""}) {
    ::setenv("XDG_DATA_HOME", relative, 1);
    EXPECT_EQ(frostwake::DefaultDataDir(), "/home/racer/.local/share/frostwake") << "'" << relative << "'";
  }
  // A variable that was unset is removed again rather than set to an empty text. The checks above
  // are EXPECTs, so this restoring runs even when one of them fails.
  if (oldXdg)
    ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  if (oldHome)
    ::setenv("HOME", savedHome.c_str(), 1);
  else
    ::unsetenv("HOME");
}

TEST(GameBinary, HelpListsEveryOption) {
  testsupport::RunResult r = RunGame({"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* opt : {"--headless", "--data-dir", "--seed", "--autopilot", "--race", "--laps", "--gate", "--season",
                          "--max-seconds", "--report", "--screenshot", "--size", "--platform", "--difficulty",
                          "--autopilot-skill", "--no-frame-cap", "--frame-stats", "--check-track", "--network-test"})
    EXPECT_NE(r.output.find(opt), std::string::npos) << opt;
  EXPECT_NE(r.output.find("--opt=value"), std::string::npos);
  for (const std::string& track : frostwake::RaceSchedule::kTrackNames)
    EXPECT_NE(r.output.find(track), std::string::npos) << track;
}

// Status 2 means the command line was refused; a run that starts and then fails, as with the
// report below, ends with 1.
TEST(GameBinary, BadOptionExitsWithStatus2) {
  testsupport::RunResult r = RunGame({"--laps", "x"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("--laps"), std::string::npos);
}

TEST(GameBinary, RefusedCommandLineMakesNoDataFolder) {
  fs::path dir = fs::temp_directory_path() / ("frostwake-refused-" + std::to_string(::getpid()));
  // Clears what an earlier process with the same id may have left, or the check for an absent
  // folder could fail wrongly.
  fs::remove_all(dir);
  for (const char* scene : {"Nowhere", "Hub", "Results"}) {
    testsupport::RunResult r = RunGame({"--headless", "--race", scene, "--data-dir", dir.string()});
    EXPECT_EQ(r.status, 2) << scene;
    EXPECT_NE(r.output.find("Oval"), std::string::npos) << r.output;
    // Checked after each run: a refusal has to come before the game creates anything in the folder
    // it was given.
    EXPECT_FALSE(fs::exists(dir)) << scene;
  }
}

TEST(GameBinary, FailedReportLeavesNoTemporaryFile) {
  fs::path dir = fs::temp_directory_path() / ("frostwake-report-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // A file cannot be renamed over a folder, and the folder inside keeps this one from being
  // removed as empty. Writing the report therefore fails even for a user with full rights.
  fs::create_directories(dir / "report.json" / "taken");  // a folder where the report should go
  testsupport::RunResult r = RunGame({"--headless", "--max-seconds", "0.5", "--data-dir", (dir / "data").string(),
                                      "--report", (dir / "report.json").string()});
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("cannot write the report"), std::string::npos) << r.output;
  // The leftover would lie beside the target under this name, so it must be gone although the
  // final step failed.
  EXPECT_FALSE(fs::exists(dir / "report.json.tmp"));
  fs::remove_all(dir);
}

// The time limit is what ends this run, and reaching it counts as success. The data folder does
// not exist beforehand, so the game has to create it to save prefs.
TEST(GameBinary, HeadlessRunQuitsCleanlyAndSavesSettings) {
  fs::path dir = fs::temp_directory_path() / ("frostwake-run-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  testsupport::RunResult r = RunGame({"--headless", "--max-seconds", "5", "--data-dir", dir.string()});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(fs::exists(dir / "prefs")) << r.output;
  fs::remove_all(dir);
}
