// The replay file: what it keeps comes back exactly, and a file that is damaged or from another build
// is refused with one line; and the data folder's shelf of replays keeps the last races and each
// race's best.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Replay.h"
#include "app/ReplayShelf.h"

namespace frostwake {
namespace {

namespace fs = std::filesystem;
constexpr const char* kGame = "frostwake 1.0.0";

Replay Sample() {
  Replay r;
  r.game = kGame;
  r.seed = 4294967295u;
  r.random = {0xdeadbeefu, 0u, 1u, 0xffffffffu};
  r.clock = {123.45678901234567, 0.1 + 0.2, 130.00000000000003, 3704};
  r.track = "Cliff";
  r.laps = 3;
  r.gate = true;
  r.kind = "season";
  r.seasonRace = 7;
  r.difficulty = "hard";
  r.autopilotSkill = 0.35f;  // no short decimal form
  r.gateTutorialShown = true;
  r.recorded = "2027-01-03T00:29:33Z";
  r.place = 2;
  r.seconds = 61.25;
  r.finished = true;
  r.start = 40;
  r.syncs = {{0, {1u, 2u, 3u, 4u}}, {39, {5u, 6u, 7u, 8u}}};
  r.holds = {{5, 83}, {9, 1}};
  // Long runs, single frames, both ends and values with no short decimal form.
  r.steps = {0.0f, 0.0f, 0.0f, -1.0f, 1.0f, 0.1f, 0.1f, 1.0f / 3.0f, -0.720006227f, 1e-7f, -0.0f};
  r.poses = {{{1.25f, -3.5f, 2000.125f}, {0.0f, 0.70711f, 0.0f, 0.70711f}}, {{1.5f, -3.0f, 2010.0f}, {0, 0, 0, 1}}};
  return r;
}

TEST(Replay, EverythingKeptComesBackExactly) {
  const Replay a = Sample();
  Replay b;
  std::string why;
  ASSERT_TRUE(Replay::Parse(a.ToText(), kGame, b, why)) << why;
  EXPECT_EQ(b.ToText(), a.ToText());
  EXPECT_EQ(b.seed, a.seed);
  EXPECT_EQ(b.random, a.random);
  EXPECT_EQ(b.clock.time, a.clock.time);
  EXPECT_EQ(b.clock.fixedTime, a.clock.fixedTime);
  EXPECT_EQ(b.clock.unscaledTime, a.clock.unscaledTime);
  EXPECT_EQ(b.clock.frame, 3704);
  EXPECT_EQ(b.track, "Cliff");
  EXPECT_TRUE(b.gate);
  EXPECT_EQ(b.seasonRace, 7);
  EXPECT_EQ(b.start, 40);
  EXPECT_TRUE(b.gateTutorialShown);
  EXPECT_FALSE(b.raceTutorialShown);
  EXPECT_EQ(b.autopilotSkill, 0.35f);
  ASSERT_EQ(b.syncs.size(), 2u);
  EXPECT_EQ(b.syncs[1].frame, 39);
  EXPECT_EQ(b.syncs[1].random, a.syncs[1].random);
  ASSERT_EQ(b.holds.size(), 2u);
  EXPECT_EQ(b.holds[0].after, 5);
  EXPECT_EQ(b.holds[0].frames, 83);
  ASSERT_EQ(b.steps.size(), a.steps.size());
  for (size_t i = 0; i < a.steps.size(); ++i) EXPECT_EQ(b.steps[i], a.steps[i]) << "frame " << i;
  // The ghost's path, to the millimetre.
  ASSERT_EQ(b.poses.size(), 2u);
  EXPECT_FLOAT_EQ(b.poses[0].p[2], 2000.125f);
  EXPECT_FLOAT_EQ(b.poses[0].q[1], 0.70711f);
  EXPECT_FLOAT_EQ(b.poses[1].q[3], 1.0f);
  // Runs of one value take one line.
  EXPECT_NE(a.ToText().find("\n0*3\n"), std::string::npos) << a.ToText();
}

// A full-skill run (and every file from before the skill was kept) has no skill line and reads as 1.
TEST(Replay, AFullSkillRunWritesNoSkillAndReadsAsOne) {
  Replay a = Sample();
  a.autopilotSkill = 1.0f;
  const std::string text = a.ToText();
  EXPECT_EQ(text.find("autopilot-skill"), std::string::npos) << text;
  Replay b;
  b.autopilotSkill = 0.5f;
  std::string why;
  ASSERT_TRUE(Replay::Parse(text, kGame, b, why)) << why;
  EXPECT_EQ(b.autopilotSkill, 1.0f);
}

TEST(Replay, DamagedForeignAndOtherFilesAreRefusedWithOneLine) {
  const std::string good = Sample().ToText();
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  Replay other = Sample();
  other.game = "frostwake 0.9.0";
  struct Case {
    std::string text, says;
  } cases[] = {
      {replaced("\n0.100000001*2\n", "\n0.200000003*2\n"), "damaged"},  // a steering value changed
      {good.substr(0, good.size() / 2), "damaged"},                     // cut short
      {good.substr(0, good.size() - 1), "damaged"},                     // its last line feed lost
      {replaced("frostwake replay 1", "frostwake replay 2"), "format '2'"},
      {other.ToText(), "recorded by frostwake 0.9.0, this is frostwake 1.0.0"},
      {"{\"races\":[]}\n", "not a Frostwake replay"},
      {"", "not a Frostwake replay"},
  };
  for (const Case& c : cases) {
    Replay r;
    std::string why;
    EXPECT_FALSE(Replay::Parse(c.text, kGame, r, why)) << c.says;
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << why;
  }
}

TEST(Replay, AValidCheckOverBadFieldsIsStillRefused) {
  // Fields that a bad writer could put out, each under a check that matches.
  struct Case {
    const char* from;
    const char* to;
  } cases[] = {
      {"\nlaps 3\n", "\nlaps 0\n"},
      {"\nsteps 11\n", "\nsteps 12\n"},
      {"\n1\n", "\n1.5\n"},
      {"\nkind season\n", "\nkind race\n"},
      {"\nsync 39 ", "\nsync 0 "},  // frames must rise
      {"\nseed 4294967295\n", "\nseed 4294967296\n"},
      {" 3704\n", " -1\n"},  // the clock's frame count
      {"\ntutorials 1 0\n", "\ntutorials 1 2\n"},
      {"\nhold 9 1\n", "\nhold 9 0\n"},                     // a hold of no frames
      {"\np 1.500 -3.000 2010.000 ", "\np 1.500 -3.000 "},  // a place cut short
  };
  for (const Case& c : cases) {
    std::string body = Sample().ToText();
    body.erase(body.rfind("end "));
    const std::string from = c.from;
    ASSERT_NE(body.find(from), std::string::npos) << from;
    body.replace(body.find(from), from.size(), c.to);
    // Re-signed through a replay of the same text: parse the fields back is what must fail.
    Replay r;
    std::string why;
    uint64_t h = 1469598103934665603ull;
    for (unsigned char ch : body) h = (h ^ ch) * 1099511628211ull;
    char check[24];
    std::snprintf(check, sizeof check, "end %016llx\n", static_cast<unsigned long long>(h));
    EXPECT_FALSE(Replay::Parse(body + check, kGame, r, why)) << c.to;
    EXPECT_NE(why.find("damaged"), std::string::npos) << c.to << ": " << why;
  }
}

class ReplayShelfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("frostwake-shelf-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(ReplayShelfTest, KeepsTheLastTwentyAndEachRacesBest) {
  ReplayShelf shelf(dir.string());
  // The best Oval run comes first, then a Peak race left early (its only run of one lap), then 23
  // slower ones of 5 laps, Peak and Oval by turns, one a second.
  auto keep = [&](const char* track, int laps, double seconds, bool finished, int second) {
    Replay r = Sample();
    r.game = kGame;
    r.track = track;
    r.gate = false;
    r.laps = laps;
    r.seconds = seconds;
    r.finished = finished;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "2027-01-03T00:%02d:%02dZ", second / 60, second % 60);
    r.recorded = stamp;
    std::string why;
    ASSERT_TRUE(shelf.Keep(r, kGame, why)) << why;
  };
  keep("Oval", 5, 100.0, true, 0);
  keep("Peak", 1, 10.0, false, 1);
  for (int i = 0; i < 23; ++i) keep(i % 2 ? "Oval" : "Peak", 5, 200.0 + i, true, 2 + i);
  // The last twenty (seconds 5 to 24), and the best of each race older than those: Oval's 5 laps
  // (second 0), Peak's 1 lap (1) and Peak's 5 laps (2); seconds 3 and 4 are neither and go.
  const std::vector<std::string> files = shelf.Files();
  ASSERT_EQ(files.size(), 23u);
  EXPECT_NE(files.front().find("000024-Peak"), std::string::npos) << files.front();
  EXPECT_NE(files[19].find("000005-"), std::string::npos) << files[19];
  EXPECT_NE(files[20].find("000002-Peak"), std::string::npos) << files[20];
  EXPECT_NE(files[21].find("000001-Peak"), std::string::npos) << files[21];
  EXPECT_NE(files[22].find("000000-Oval"), std::string::npos) << files[22];
}

TEST_F(ReplayShelfTest, TheGhostIsTheQuickestFinishedRunOfTheSameRaceWithAPath) {
  ReplayShelf shelf(dir.string());
  struct Run {
    const char* track;
    int laps;
    double seconds;
    bool finished, path;
    int second;
  } runs[] = {
      {"Oval", 5, 90.0, false, true, 0},   // quicker, but left
      {"Oval", 5, 100.0, true, false, 1},  // no path to ride
      {"Oval", 3, 60.0, true, true, 2},    // another race
      {"Oval", 5, 120.0, true, true, 3},   // the one
      {"Oval", 5, 130.0, true, true, 4},
  };
  for (const Run& run : runs) {
    Replay r = Sample();
    r.track = run.track;
    r.gate = false;
    r.laps = run.laps;
    r.seconds = run.seconds;
    r.finished = run.finished;
    if (!run.path) r.poses.clear();
    r.recorded = "2027-01-03T00:00:0" + std::to_string(run.second) + "Z";
    std::string why;
    ASSERT_TRUE(shelf.Keep(r, kGame, why)) << why;
  }
  Replay best;
  ASSERT_TRUE(shelf.Best("Oval, 5 laps", kGame, best));
  EXPECT_EQ(best.seconds, 120.0);
  EXPECT_FALSE(shelf.Best("Oval, 5 laps", "frostwake 2.0.0", best)) << "another build's runs ride nowhere";
  EXPECT_FALSE(shelf.Best("Peak, 5 laps", kGame, best));
}

TEST_F(ReplayShelfTest, TwoRacesInOneSecondBothStay) {
  ReplayShelf shelf(dir.string());
  std::string why;
  ASSERT_TRUE(shelf.Keep(Sample(), kGame, why)) << why;
  ASSERT_TRUE(shelf.Keep(Sample(), kGame, why)) << why;
  EXPECT_EQ(shelf.Files().size(), 2u);
}

}  // namespace
}  // namespace frostwake
