#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

// Every stat the game's code looks up by key, with the store's type letter (flags are ints).
std::map<std::string, char> ExpectedStats() {
  std::map<std::string, char> keys = {
      {"IsTouch", 'i'},     {"Touch", 'f'},     {"Tilt", 'f'},      {"IsReRace", 'i'}, {"IsReRaceAllowed", 'i'},
      {"Racer0Place", 'i'}, {"HighScore", 'i'}, {"HighPlace", 'i'}, {"Season", 'i'},   {"ReRaceCount", 'i'},
  };
  for (int n = 0; n < 10; ++n) keys["Racer" + std::to_string(n) + "Points"] = 'i';
  return keys;
}

// Key -> (type letter, value) of every line of the store file.
std::map<std::string, std::pair<char, std::string>> ReadPrefs(const fs::path& file) {
  std::map<std::string, std::pair<char, std::string>> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    size_t a = line.find('\t');
    size_t b = line.find('\t', a + 1);
    if (a != 1 || b == std::string::npos) {
      ADD_FAILURE() << "malformed line: " << line;
      continue;
    }
    out[line.substr(2, b - 2)] = {line[0], line.substr(b + 1)};
  }
  return out;
}

TEST(StatsRunTest, HeadlessRunFromAnEmptyFolderLeavesEveryStatInTheStore) {
  fs::path dir = fs::temp_directory_path() / ("frostwake-stats-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const std::vector<std::string> args = {FROSTWAKE_BINARY, "--headless", "--max-seconds", "2",
                                         "--data-dir",     dir.string()};
  testsupport::RunResult run = testsupport::Run(args);
  ASSERT_EQ(run.status, 0) << run.output;

  auto prefs = ReadPrefs(dir / "prefs");
  for (const auto& [key, type] : ExpectedStats()) {
    auto it = prefs.find(key);
    ASSERT_NE(it, prefs.end()) << key << " missing from the store";
    EXPECT_EQ(it->second.first, type) << key;
  }
  // A first season must be able to set the best place, so it starts above every real place.
  EXPECT_GT(std::stoi(prefs.at("HighPlace").second), 10);
  // Season progress is scrambled: its check companions are there too.
  EXPECT_TRUE(prefs.count("Racer0Points_encryption_check"));
  EXPECT_TRUE(prefs.count("HighScore_used_key"));
  // Nothing half-written is left behind.
  EXPECT_FALSE(fs::exists(dir / "prefs.tmp"));

  // A second run over the same folder keeps the values (and their checks still hold: nothing
  // falls back and rewrites a different value).
  run = testsupport::Run(args);
  ASSERT_EQ(run.status, 0) << run.output;
  auto again = ReadPrefs(dir / "prefs");
  for (const auto& [key, type] : ExpectedStats()) EXPECT_EQ(again.at(key), prefs.at(key)) << key;
  fs::remove_all(dir);
}

}  // namespace
