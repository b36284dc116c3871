/*
 * Checks that VoFile reads and writes text only below its asset folder, replaces an existing file
 * only when told to, and logs each refusal. The asset folder is static state, so the fixture
 * points it at a fresh temporary folder for each test and puts the earlier value back afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/scene/Log.h"
#include "game/persistence/VoFile.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

namespace fs = std::filesystem;

class VoFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be read before SetAssetFolder replaces it: TearDown restores it, and the first test
    // checks it as the default.
    previous = VoFile::assetFolder();
    root = fs::temp_directory_path() / ("vofile-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "assets");
    VoFile::SetAssetFolder((root / "assets").string());
    testsupport::ResetEngineState();
  }
  void TearDown() override {
    VoFile::SetAssetFolder(previous);
    fs::remove_all(root);
  }
  std::string previous;
  fs::path root;
};

TEST_F(VoFileTest, DefaultsToTheProjectDataFolder) {
  EXPECT_EQ(fs::path(previous), fs::path(FROSTWAKE_SOURCE_DIR) / "data");
}

TEST_F(VoFileTest, SavesLoadsAndOnlyOverwritesWhenAsked) {
  EXPECT_EQ(VoFile::LoadTextFile("Anim/", "none.json"), "");
  EXPECT_TRUE(VoFile::SaveTextFile("Anim/", "keys.json", "[1, 2]", false));
  EXPECT_EQ(VoFile::LoadTextFile("Anim/", "keys.json"), "[1, 2]");
  EXPECT_FALSE(VoFile::SaveTextFile("Anim/", "keys.json", "changed", false));
  EXPECT_EQ(VoFile::LoadTextFile("Anim/", "keys.json"), "[1, 2]");
  // The explicit length 7 keeps the bytes after the NUL; without it the string would end at "bin".
  EXPECT_TRUE(VoFile::SaveTextFile("Anim/", "keys.json", std::string("bin\0ary", 7), true));
  EXPECT_EQ(VoFile::LoadTextFile("Anim/", "keys.json"), std::string("bin\0ary", 7));
  EXPECT_TRUE(VoFile::SaveTextFile("", "top.txt", "", false));
  EXPECT_TRUE(fs::exists(root / "assets" / "top.txt"));
  EXPECT_FALSE(fs::exists(root / "assets" / "Anim" / "keys.json.tmp"));
}

TEST_F(VoFileTest, RefusesNamesThatLeaveTheAssetFolder) {
  struct Case {
    const char* dir;
    const char* name;
  };
  // An absolute path beside the assets folder, the same file that the "../" cases resolve to, so
  // one existence check at the end covers them.
  const std::string outside = (root / "outside.txt").string();
  const Case cases[] = {
      {"../", "outside.txt"}, {"", "../outside.txt"}, {"Anim/../../", "outside.txt"},
      {"", outside.c_str()},  {"/tmp/", "x.txt"},     {"", ""},
  };
  for (const Case& c : cases) {
    // Cleared for each case so that a refusal logged for an earlier one can't satisfy the checks
    // below.
    fw::LogCapture::Clear();
    EXPECT_FALSE(VoFile::SaveTextFile(c.dir, c.name, "x", true)) << c.dir << c.name;
    EXPECT_TRUE(fw::LogCapture::Contains("VoFile: SaveTextFile: refusing")) << c.dir << c.name;
    EXPECT_EQ(VoFile::LoadTextFile(c.dir, c.name), "") << c.dir << c.name;
    EXPECT_TRUE(fw::LogCapture::Contains("VoFile: LoadTextFile: refusing")) << c.dir << c.name;
  }
  EXPECT_FALSE(fs::exists(root / "outside.txt"));
  // A name that merely contains dots stays inside.
  EXPECT_TRUE(VoFile::SaveTextFile("a..b/", "..x", "ok", true));
  EXPECT_EQ(VoFile::LoadTextFile("a..b/", "..x"), "ok");
}

}  // namespace
}  // namespace frostwake
