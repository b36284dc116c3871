// Tracks of the player's own, through the game binary: a file checked by --check-track, dropped in the
// data folder's tracks folder and raced by --race, a damaged one left out with its line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/persistence/JsonValue.h"
#include "game/persistence/VoJSONExtensions.h"
#include "support/ChildProcess.h"
#include "support/ReadFile.h"

namespace frostwake {
namespace {

namespace fs = std::filesystem;

using testsupport::ReadFile;

// Each test fills the tracks folder of a temporary data folder, runs the game binary as a child
// process and judges it by exit status, output and report. This example is the good track, and
// several of the bad files are made from its text by cutting, swapping or editing. One test reads
// the "KEY: value" lines of --check-track through Field; the other races the example by name,
// reads the JSON report, then asks for a damaged track.
const std::string kExample = std::string(FROSTWAKE_SOURCE_DIR) + "/data/tracks/examples/Fjord.json";

class PlayerTrackRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep the folders apart when tests run at the same time.
    dir = fs::temp_directory_path() / ("frostwake-own-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "tracks");
  }
  void TearDown() override { fs::remove_all(dir); }
  testsupport::RunResult Run(std::vector<std::string> inArgs) {
    inArgs.insert(inArgs.begin(), FROSTWAKE_BINARY);
    return testsupport::Run(inArgs);
  }
  void Put(const std::string& inName, const std::string& inText) {
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before a program reads it.
    std::ofstream(dir / "tracks" / inName, std::ios::binary) << inText;
  }
  fs::path dir;
};

// The line of "KEY: value" in the check's output.
std::string Field(const std::string& inOutput, const std::string& inKey) {
  // The leading newline ties the key to the start of a line, so "laps" is not found inside other
  // text. A missing key gives an empty string.
  const size_t at = inOutput.find("\n" + inKey + ": ");
  if (at == std::string::npos) return {};
  // The 3 covers the newline, the colon and the space: for "\nlaps: 99\n" found at 0, begin is 0 +
  // 4 + 3 = 7, the first 9. Without a closing newline the length is huge and substr stops at the
  // end of the text.
  const size_t begin = at + inKey.size() + 3;
  return inOutput.substr(begin, inOutput.find('\n', begin) - begin);
}

TEST_F(PlayerTrackRunTest, CheckTrackMeasuresAGoodFileAndNamesTheFirstFaultOfABadOne) {
  testsupport::RunResult good = Run({"--check-track", kExample});
  EXPECT_EQ(good.status, 0) << good.output;
  EXPECT_EQ(Field(good.output, "pieces"), "2");
  EXPECT_EQ(Field(good.output, "laps"), "99");
  EXPECT_EQ(Field(good.output, "fault"), "none");
  // The lap is measured along the racing line, near the length the generator aimed at.
  const float length = std::stof(Field(good.output, "length"));
  EXPECT_GT(length, 4000.0f);
  EXPECT_LT(length, 5200.0f);

  const std::string example = ReadFile(kExample);
  std::string swapped = example;
  // The exchange goes through a third key, since renaming "outside" straight to "inside" would
  // leave the two rails indistinguishable. The order of the pairs matters: outside becomes swap,
  // inside becomes outside, then swap becomes inside.
  for (auto [from, to] :
       {std::pair{"\"outside\":", "\"swap\":"}, {"\"inside\":", "\"outside\":"}, {"\"swap\":", "\"inside\":"}})
    for (size_t at = swapped.find(from); at != std::string::npos; at = swapped.find(from, at + 1))
      swapped.replace(at, std::string(from).size(), to);
  std::string badLook = example;
  // The 16 characters replaced are the key with its quotes, the colon and 22.0, so only the value
  // changes, to 220, and the file still parses.
  badLook.replace(badLook.find("\"sun_pitch\":22.0"), 16, "\"sun_pitch\":220");
  Put("Half.json", example.substr(0, example.size() / 2));
  Put("Swapped.json", swapped);
  Put("BadLook.json", badLook);
  fs::create_directory(dir / "tracks" / "Folder.json");
  // Opening a pipe that has no writer blocks a plain read, so the check has to look at the kind of
  // file first or the child would hang here.
  ASSERT_EQ(::mkfifo((dir / "tracks" / "Fifo.json").c_str(), 0600), 0);
  struct Case {
    const char* file;
    const char* fault;
  } cases[] = {
      {"Half.json", "does not parse"},
      {"Swapped.json", "piece 0 has its rails swapped"},
      {"BadLook.json", "look sun_pitch is out of range"},
      {"Folder.json", "not a regular file"},
      {"Fifo.json", "not a regular file"},
      {"Missing.json", "cannot be read"},
  };
  for (const Case& c : cases) {
    const std::string path = (dir / "tracks" / c.file).string();
    testsupport::RunResult bad = Run({"--check-track", path});
    EXPECT_EQ(bad.status, 1) << c.file << ": " << bad.output;
    const std::string fault = Field(bad.output, "fault");
    // rfind from position 0 tests for a prefix: the fault must begin with the path of the file
    // checked.
    EXPECT_EQ(fault.rfind(path + ": ", 0), 0u) << fault;
    EXPECT_NE(fault.find(c.fault), std::string::npos) << c.file << ": " << fault;
    EXPECT_EQ(Field(bad.output, "laps"), "0");
  }
}

TEST_F(PlayerTrackRunTest, AnOwnTrackRacesByNameAndADamagedOneIsLeftOutWithItsLine) {
  fs::copy_file(kExample, dir / "tracks" / "Fjord.json");
  Put("Broken.json", "{\"pieces\": [");
  // The content is the good example, so only the file's name can be the reason for leaving it out.
  Put("Hub.json", ReadFile(kExample));  // a screen's name: never a track
  Put("notes.txt", "not a track");
  const fs::path report = dir / "report.json";
  testsupport::RunResult run = Run({"--headless", "--autopilot", "--race", "Fjord", "--laps", "1", "--data-dir",
                                    dir.string(), "--report", report.string()});
  ASSERT_EQ(run.status, 0) << run.output;
  JsonValue json = VoJSONExtensions::hashtableFromJson(ReadFile(report));
  const JsonValue& race = json["races"][0];
  EXPECT_EQ(race["track"].asString(), "Fjord");
  EXPECT_TRUE(race["finished"].asBool());
  EXPECT_EQ(race["places"].asArray().size(), 10u);
  EXPECT_GT(race["race_distance"].asFloat(), 4000.0f);
  // A one-off race: no points, and the season stays where it was.
  EXPECT_EQ(json["season"]["race_index"].asNumber(-1), 0.0);
  // The fallback of -1 makes a value that is not a number fail, where a fallback of 0 would pass
  // unnoticed.
  for (const JsonValue& points : json["season"]["points"].asArray()) EXPECT_EQ(points.asNumber(-1), 0.0);

  const std::string broken = "left out " + (dir / "tracks" / "Broken.json").string() + ": does not parse";
  EXPECT_NE(run.output.find(broken), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Hub.json: it has the name of one of the game's screens"), std::string::npos);
  // Unlike the two .json files above, the text file is passed over without a line.
  EXPECT_EQ(run.output.find("notes.txt"), std::string::npos);

  // The damaged one cannot be raced, and says why in one line, with the usual status for a bad track.
  testsupport::RunResult damaged = Run({"--headless", "--race", "Broken", "--data-dir", dir.string()});
  // Status 2 differs from the 1 that --check-track gives for a bad file, while the line expected
  // is the same one the Fjord run printed.
  EXPECT_EQ(damaged.status, 2) << damaged.output;
  EXPECT_NE(damaged.output.find(broken), std::string::npos) << damaged.output;
}

}  // namespace
}  // namespace frostwake
