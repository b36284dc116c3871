#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
    fs::remove_all(dir);
    testsupport::ResetEngineState();
  }
  void TearDown() override {
    Prefs::Reset();
    fs::remove_all(dir);
  }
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
  EXPECT_TRUE(Prefs::HasKey("Empty"));
  // A key read as another type than it holds gives the default.
  EXPECT_EQ(Prefs::GetInt("Sensitivity", 3), 3);
  EXPECT_EQ(Prefs::GetString("Laps", "x"), "x");
  Prefs::DeleteKey("Laps");
  EXPECT_FALSE(Prefs::HasKey("Laps"));
}

TEST_F(PrefsTest, CorruptFileIsKeptAsideAndDefaultsUsed) {
  const char* bad[] = {"i\tLaps\tseven\n",       "x\tKey\t1\n", "i\tNoNewline\t1", "s\tBad\tescape\\q\n",
                       "i\tHuge\t99999999999\n", "garbage\n"};
  for (const char* text : bad) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "prefs") << "i\tGood\t1\n" << text;
    Prefs::Reset();
    LogCapture::Clear();
    EXPECT_FALSE(Prefs::Open(dir.string())) << text;
    EXPECT_FALSE(Prefs::HasKey("Good")) << text;
    EXPECT_TRUE(fs::exists(dir / "prefs.corrupt")) << text;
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
  const std::string newText = Prefs::Serialize();
  for (size_t cut = 0; cut <= newText.size(); ++cut) {
    Prefs::SimulateCrashAfterBytes(cut);
    EXPECT_FALSE(Prefs::Save());
    // After the "crash", the next start sees exactly the old file.
    EXPECT_EQ(ReadFile(dir / "prefs"), oldText) << "cut at " << cut;
  }
  // The next start cleans up the torn temporary file and reads the old values.
  Prefs::Reset();
  ASSERT_TRUE(Prefs::Open(dir.string()));
  EXPECT_FALSE(fs::exists(dir / "prefs.tmp"));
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
  fs::remove_all(dir);  // the folder vanished under us
  EXPECT_FALSE(Prefs::Save());
  EXPECT_TRUE(LogCapture::Contains("Prefs:"));
  EXPECT_EQ(Prefs::GetInt("Race"), 3);
}
