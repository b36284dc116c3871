/*
 * Tests the Prefs store, which keeps typed values in memory and saves them to a text file named
 * prefs in a folder. Prefs is static state, so the tests imitate a restart with Reset followed by
 * Open. Most of them damage the file or the folder, then check three things: what Open and Save
 * return, what is left on disk, and what the log says. A file with no readable line is moved
 * aside, while one that cannot be read at all stays in place and blocks saving.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/platform/Prefs.h"
#include "engine/scene/Log.h"
#include "support/EngineState.h"

using namespace fw;
namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("frostwake-prefs-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The folder is removed but not made again, so tests that go straight to Open also check that
    // it creates the folder.
    fs::remove_all(dir);
    testsupport::ResetEngineState();
  }
  void TearDown() override {
    // Drops the static store, so that no value or blocked state reaches the next test.
    Prefs::Reset();
    fs::remove_all(dir);
  }
  // Binary mode gives the bytes as they are, CR included. A file that cannot be opened reads as
  // empty text.
  std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir;
};

}  // namespace

TEST_F(PrefsTest, RoundTripKeepsTypesAndAwkwardText) {
  ASSERT_TRUE(Prefs::Open(dir.string()));
  Prefs::SetInt("Laps", -7);
  Prefs::SetFloat("Sensitivity", 0.1f);
  Prefs::SetString("Name\twith tab", "line\nfeed \\ and\ttab");
  Prefs::SetString("Empty", "");
  ASSERT_TRUE(Prefs::Save());
  // A line is type letter, key and value with tabs between. Tabs, line feeds and backslashes
  // inside a text are escaped, so a bare tab or line feed is always a separator. Nine significant
  // digits are enough to bring back the same float, which the exact comparison below relies on.
  EXPECT_EQ(ReadFile(dir / "prefs"),
            "s\tEmpty\t\n"
            "i\tLaps\t-7\n"
            "s\tName\\twith tab\tline\\nfeed \\\\ and\\ttab\n"
            "f\tSensitivity\t0.100000001\n");  // sorted by key, so the file is stable

  Prefs::Reset();
  ASSERT_TRUE(Prefs::Open(dir.string()));
  EXPECT_EQ(Prefs::GetInt("Laps"), -7);
  EXPECT_EQ(Prefs::GetFloat("Sensitivity"), 0.1f);
  EXPECT_EQ(Prefs::GetString("Name\twith tab"), "line\nfeed \\ and\ttab");
  // An empty text is a stored value, not a missing key.
  EXPECT_TRUE(Prefs::HasKey("Empty"));
  // A key read as another type than it holds gives the default.
  EXPECT_EQ(Prefs::GetInt("Sensitivity", 3), 3);
  EXPECT_EQ(Prefs::GetString("Laps", "x"), "x");
  Prefs::DeleteKey("Laps");
  EXPECT_FALSE(Prefs::HasKey("Laps"));
}

TEST_F(PrefsTest, OneBadLineIsDroppedAndEveryOtherValueKept) {
  struct Case {
    const char* name;
    const char* text;
    int said;  // lines named in the log as dropped
  };
  // Good, Name and Last stand around each flaw, so values before and after a bad line are both
  // checked. Blank lines are not counted as dropped. In the last case both garbage and the Torn
  // line, which has no value, are dropped: 2.
  const Case cases[] = {
      {"no final line feed", "i\tGood\t1\ns\tName\tAnn\ni\tLast\t7", 0},
      {"CR LF line ends", "i\tGood\t1\r\ns\tName\tAnn\r\ni\tLast\t7\r\n", 0},
      {"CR LF, last line bare", "i\tGood\t1\r\ns\tName\tAnn\r\ni\tLast\t7", 0},
      {"blank lines", "\ni\tGood\t1\n\ns\tName\tAnn\ni\tLast\t7\n\n", 0},
      {"beyond 32 bits", "i\tGood\t1\ni\tHuge\t99999999999\ns\tName\tAnn\ni\tLast\t7\n", 1},
      {"not a number", "i\tGood\t1\ni\tLaps\tseven\ns\tName\tAnn\ni\tLast\t7\n", 1},
      {"unknown type", "i\tGood\t1\nx\tKey\t1\ns\tName\tAnn\ni\tLast\t7\n", 1},
      {"bad escape", "i\tGood\t1\ns\tBad\tescape\\q\ns\tName\tAnn\ni\tLast\t7\n", 1},
      {"garbage and a torn tail", "i\tGood\t1\ngarbage\ns\tName\tAnn\ni\tLast\t7\ni\tTorn\t", 2},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "prefs", std::ios::binary) << c.text;
    Prefs::Reset();
    LogCapture::Clear();
    EXPECT_TRUE(Prefs::Open(dir.string())) << c.name;
    EXPECT_EQ(Prefs::GetInt("Good"), 1) << c.name;
    EXPECT_EQ(Prefs::GetString("Name"), "Ann") << c.name;  // no CR left on it
    EXPECT_EQ(Prefs::GetInt("Last"), 7) << c.name;
    // A dropped line must leave no key behind, not even one with a default value.
    EXPECT_EQ(Prefs::count(), 3u) << c.name;
    EXPECT_EQ(LogCapture::Count("cannot be read and is dropped"), c.said) << c.name;
    // One readable line is enough to keep the file in use; it is not moved aside.
    EXPECT_FALSE(fs::exists(dir / "prefs.corrupt.1")) << c.name;
  }
  // The message names the line and its key.
  EXPECT_TRUE(LogCapture::Contains("line 5 ('Torn')"));
  LogCapture::Clear();
  // The same rule below the 32-bit range, this time from text without a file.
  ASSERT_TRUE(Prefs::Deserialize("i\tGood\t1\ni\tHuge\t-99999999999\n"));
  EXPECT_TRUE(LogCapture::Contains("line 2 ('Huge')"));
  EXPECT_FALSE(Prefs::HasKey("Huge"));
  // Our own files end lines with LF alone: a string's own CR stays when other lines have none.
  ASSERT_TRUE(Prefs::Deserialize("s\tA\tends with CR\r\ni\tB\t2\n"));
  EXPECT_EQ(Prefs::GetString("A"), "ends with CR\r");
}

TEST_F(PrefsTest, FileWithNoReadableLineIsKeptAsideAndDefaultsUsed) {
  const char* bad[] = {"garbage\n", "i\tNoNumber\tx", "\x89PNG\r\n\x1a\n\0\0binary", "x\tKey\t1\ny\tKey\t2\n"};
  for (const char* text : bad) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "prefs", std::ios::binary) << text;
    Prefs::Reset();
    LogCapture::Clear();
    // Unlike a file with one bad line, this makes Open return false and leaves the store empty.
    EXPECT_FALSE(Prefs::Open(dir.string())) << text;
    EXPECT_EQ(Prefs::count(), 0u) << text;
    EXPECT_TRUE(fs::exists(dir / "prefs.corrupt.1")) << text;
    // Moved, not copied, so the name is free for the next save.
    EXPECT_FALSE(fs::exists(dir / "prefs")) << text;
    EXPECT_TRUE(LogCapture::Contains("could not be read")) << text;
  }
}

TEST_F(PrefsTest, SaveInterruptedAnywhereLeavesOldOrNewFile) {
  ASSERT_TRUE(Prefs::Open(dir.string()));
  Prefs::SetInt("Race", 1);
  Prefs::SetString("Paint", "Blue");
  ASSERT_TRUE(Prefs::Save());
  const std::string oldText = ReadFile(dir / "prefs");

  Prefs::SetInt("Race", 2);
  Prefs::SetString("Paint", "A much longer paint name than before");
  // Taken only for its length: two lines of 45 and 9 bytes make 54, so the loop tries 55 cuts.
  const std::string newText = Prefs::Serialize();
  // The last cut equals the full length: every byte is written, yet the old file has not been
  // replaced.
  for (size_t cut = 0; cut <= newText.size(); ++cut) {
    Prefs::SimulateCrashAfterBytes(cut);
    EXPECT_FALSE(Prefs::Save());
    // After the "crash", the next start sees exactly the old file.
    EXPECT_EQ(ReadFile(dir / "prefs"), oldText) << "cut at " << cut;
  }
  // The next start cleans up the torn temporary files and reads the old values.
  Prefs::Reset();
  ASSERT_TRUE(Prefs::Open(dir.string()));
  // One entry is left in the folder, prefs itself.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  EXPECT_EQ(Prefs::GetInt("Race"), 1);

  Prefs::SetInt("Race", 2);
  ASSERT_TRUE(Prefs::Save());
  Prefs::Reset();
  ASSERT_TRUE(Prefs::Open(dir.string()));
  EXPECT_EQ(Prefs::GetInt("Race"), 2);
}

TEST_F(PrefsTest, UnwritableFolderFailsLoudlyAndKeepsMemory) {
  ASSERT_TRUE(Prefs::Open(dir.string()));
  Prefs::SetInt("Race", 3);
  // Save does not make the folder again, so it fails, but the values in memory must survive.
  fs::remove_all(dir);  // the folder vanished under us
  EXPECT_FALSE(Prefs::Save());
  EXPECT_TRUE(LogCapture::Contains("Prefs:"));
  EXPECT_EQ(Prefs::GetInt("Race"), 3);
}

TEST_F(PrefsTest, EveryCorruptFileIsKeptAsideUpToTheNewestTen) {
  fs::create_directories(dir);
  std::ofstream(dir / "prefs.corrupt") << "from an older version\n";
  for (int n = 1; n <= 12; ++n) {
    // The text has no tabs and so no readable line. Each Open moves it aside, which frees the name
    // for the next round.
    std::ofstream(dir / "prefs") << "bad " << n << "\n";
    Prefs::Reset();
    EXPECT_FALSE(Prefs::Open(dir.string()));
  }
  // The copy without a number is not counted among the ten and is not removed.
  EXPECT_EQ(ReadFile(dir / "prefs.corrupt"), "from an older version\n");
  // Twelve files get the numbers 1 to 12; keeping ten leaves 3 to 12.
  EXPECT_FALSE(fs::exists(dir / "prefs.corrupt.1"));
  EXPECT_FALSE(fs::exists(dir / "prefs.corrupt.2"));
  for (int n = 3; n <= 12; ++n)
    EXPECT_EQ(ReadFile(dir / ("prefs.corrupt." + std::to_string(n))), "bad " + std::to_string(n) + "\n");
}

TEST_F(PrefsTest, KeptAsideCopiesAreNeverOverwrittenWhateverTheirNumber) {
  fs::create_directories(dir);
  std::ofstream(dir / "prefs.corrupt.999999") << "kept 999999\n";
  for (int n = 1; n <= 3; ++n) {
    std::ofstream(dir / "prefs") << "bad " << n << "\n";
    Prefs::Reset();
    EXPECT_FALSE(Prefs::Open(dir.string()));
  }
  // New copies go on from the highest number: 1000000, 1000001, 1000002. Numbers must be compared
  // as numbers, because as text 1000000 sorts before 999999 and the next copy would take a name
  // already in use.
  EXPECT_EQ(ReadFile(dir / "prefs.corrupt.999999"), "kept 999999\n");
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(ReadFile(dir / ("prefs.corrupt." + std::to_string(999999 + n))), "bad " + std::to_string(n) + "\n");
}

TEST_F(PrefsTest, SavesNeverWriteThroughALinkPlantedInTheFolder) {
  // Beside the test folder, so TearDown does not remove it; the last line of this test does.
  const fs::path outside = dir.string() + "-outside";
  std::ofstream(outside) << "outside\n";
  ASSERT_TRUE(Prefs::Open(dir.string()));
  Prefs::SetInt("Race", 1);
  ASSERT_TRUE(Prefs::Save());
  // Planted while the game runs, at the temporary name a save once used, to a file and to nothing.
  fs::create_symlink(outside, dir / "prefs.tmp");
  // A new value before each save lets the final check tell which save the file came from.
  Prefs::SetInt("Race", 2);
  ASSERT_TRUE(Prefs::Save());
  fs::remove(dir / "prefs.tmp");
  fs::create_symlink(dir / "nowhere", dir / "prefs.tmp");
  Prefs::SetInt("Race", 3);
  ASSERT_TRUE(Prefs::Save());
  EXPECT_EQ(ReadFile(outside), "outside\n");
  // Writing through the dangling link would have created this file.
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
  EXPECT_EQ(ReadFile(dir / "prefs"), "i\tRace\t3\n");
  // The store itself replaced by a link: refused, read from and saved through never.
  fs::remove(dir / "prefs");
  fs::create_symlink(outside, dir / "prefs");
  Prefs::Reset();
  LogCapture::Clear();
  EXPECT_FALSE(Prefs::Open(dir.string()));
  EXPECT_EQ(LogCapture::Count("is a link"), 1);
  // Setting a value still works in memory, but the save must be refused and the link left as it
  // is.
  Prefs::SetInt("Race", 4);
  EXPECT_FALSE(Prefs::Save());
  EXPECT_EQ(ReadFile(outside), "outside\n");
  EXPECT_TRUE(fs::is_symlink(dir / "prefs"));
  fs::remove(outside);
}

TEST_F(PrefsTest, StoreThatCannotBeReadIsNeverSavedOver) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::function<bool(const fs::path&)> untouched;
  };
  // One byte more than 1 MiB.
  const std::string big(1024 * 1024 + 1, 'x');
  // Each case puts something at the store's name and later checks that it is still there. Opening
  // a fifo for reading normally waits for a writer, and /dev/zero never ends, so a plain read
  // would hang on either.
  const Case cases[] = {
      {"folder", [](const fs::path& p) { fs::create_directories(p / "keep"); },
       [](const fs::path& p) { return fs::is_directory(p / "keep"); }},
      {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       [](const fs::path& p) { return fs::is_fifo(p); }},
      {"endless", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       [](const fs::path& p) { return fs::is_symlink(p); }},
      {"oversized", [&](const fs::path& p) { std::ofstream(p) << big; },
       [&](const fs::path& p) { return fs::file_size(p) == big.size(); }},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.make(dir / "prefs");
    Prefs::Reset();
    LogCapture::Clear();
    EXPECT_FALSE(Prefs::Open(dir.string())) << c.name;
    // The content is unknown, so it is not treated as corrupt and moved aside; saving is blocked
    // instead.
    EXPECT_TRUE(Prefs::savingBlocked()) << c.name;
    EXPECT_EQ(LogCapture::Count("cannot be read"), 1) << c.name;
    Prefs::SetInt("Race", 4);
    EXPECT_FALSE(Prefs::Save()) << c.name;
    EXPECT_TRUE(c.untouched(dir / "prefs")) << c.name;
    EXPECT_EQ(Prefs::GetInt("Race"), 4) << c.name;  // the run goes on in memory
  }
}

TEST_F(PrefsTest, StoreWithoutReadPermissionIsNeverSavedOver) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads a file of mode 000";
  fs::create_directories(dir);
  std::ofstream(dir / "prefs") << "i\tRace\t7\n";
  // The folder stays writable, so a rename over the file would succeed. Only the store's own
  // refusal to save protects the old values.
  fs::permissions(dir / "prefs", fs::perms::none);
  EXPECT_FALSE(Prefs::Open(dir.string()));
  Prefs::SetInt("Race", 1);
  EXPECT_FALSE(Prefs::Save());
  // Permission is given back so that the check can read the file.
  fs::permissions(dir / "prefs", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadFile(dir / "prefs"), "i\tRace\t7\n");
}

TEST_F(PrefsTest, StaleTemporaryFolderIsClearedSoSavesWork) {
  // The folder is not empty, so a plain remove would fail on it.
  fs::create_directories(dir / "prefs.tmp" / "inside");
  ASSERT_TRUE(Prefs::Open(dir.string()));
  Prefs::SetInt("Race", 5);
  ASSERT_TRUE(Prefs::Save());
  EXPECT_FALSE(fs::exists(dir / "prefs.tmp"));
  EXPECT_EQ(ReadFile(dir / "prefs"), "i\tRace\t5\n");
}

TEST_F(PrefsTest, FailingSavesAreReportedOnceUntilOneSucceeds) {
  ASSERT_TRUE(Prefs::Open(dir.string()));
  fs::remove_all(dir);
  // Cleared after Open, so the counts below cover saving alone.
  LogCapture::Clear();
  for (int n = 0; n < 5; ++n) {
    Prefs::SetInt("Race", n);
    EXPECT_FALSE(Prefs::Save());
  }
  // Five failed saves, one message: a game that saves often does not flood its log.
  EXPECT_EQ(LogCapture::Count("Prefs: saving"), 1);
  EXPECT_TRUE(LogCapture::Contains("writable"));  // says what to do
  fs::create_directories(dir);
  // A save that works arms the message again, so the next failure brings the count to 2.
  ASSERT_TRUE(Prefs::Save());
  fs::remove_all(dir);
  Prefs::SetInt("Race", 9);
  EXPECT_FALSE(Prefs::Save());
  EXPECT_EQ(LogCapture::Count("Prefs: saving"), 2);
}
