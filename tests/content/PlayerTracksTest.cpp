// The scan of the player's tracks folder: every good file kept in name order, every other one left out
// with one line naming it and its fault, nothing opened through a link or waited on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/tracks/PlayerTracks.h"
#include "content/tracks/TrackLoader.h"
#include "engine/scene/Log.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

namespace fs = std::filesystem;

class PlayerTracksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    dir = fs::temp_directory_path() / ("frostwake_own_tracks_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "tracks");
    std::ifstream in(std::string(FROSTWAKE_SOURCE_DIR) + "/data/tracks/examples/Fjord.json");
    std::stringstream text;
    text << in.rdbuf();
    example = text.str();
    ASSERT_FALSE(example.empty());
  }
  void TearDown() override {
    PlayerTracks::Clear();
    fs::remove_all(dir);
  }
  void Put(const std::string& inName, const std::string& inText) { std::ofstream(dir / "tracks" / inName) << inText; }
  fs::path dir;
  std::string example;
};

TEST_F(PlayerTracksTest, GoodFilesAreKeptAndEveryOtherIsLeftOutWithOneLine) {
  Put("Zed.json", example);
  Put("Alpha.json", example);
  Put("Broken.json", example.substr(0, 100));
  Put("Oval.json", example);
  Put("Results.json", example);
  Put("bad-name.json", example);
  Put("readme.txt", "not a track");
  ASSERT_EQ(::mkfifo((dir / "tracks" / "Fifo.json").c_str(), 0600), 0);
  fs::create_directory(dir / "tracks" / "Folder.json");
  fs::create_symlink(dir / "tracks" / "Alpha.json", dir / "tracks" / "Linked.json");
  fw::LogCapture::Clear();
  PlayerTracks::Scan(dir.string());

  ASSERT_EQ(PlayerTracks::All().size(), 2u);
  EXPECT_EQ(PlayerTracks::All()[0].scene, "Alpha");
  EXPECT_EQ(PlayerTracks::All()[1].scene, "Zed");
  EXPECT_EQ(PlayerTracks::All()[0].title, "Fjord");  // the file's own title
  // The scan found them, so the loader finds them by scene; a shipped name stays the game's own.
  EXPECT_EQ(TrackLoader::FindFile("Zed"), (dir / "tracks" / "Zed.json").string());
  EXPECT_EQ(TrackLoader::FindFile("Broken"), "");
  EXPECT_EQ(PlayerTracks::Find("Oval"), nullptr);

  struct Case {
    const char* file;
    const char* fault;
  } cases[] = {
      {"Broken.json", "does not parse"},
      {"Oval.json", "the name of one of the game's own tracks"},
      {"Results.json", "the name of one of the game's screens"},
      {"bad-name.json", "not 1 to 64 letters"},
      {"Fifo.json", "not a regular file"},
      {"Folder.json", "not a regular file"},
      {"Linked.json", "cannot be read"},
  };
  EXPECT_EQ(fw::LogCapture::Count("Tracks: left out "), static_cast<int>(std::size(cases)));
  for (const Case& c : cases) {
    const std::string line = "Tracks: left out " + (dir / "tracks" / c.file).string() + ": ";
    EXPECT_EQ(fw::LogCapture::Count(line), 1) << c.file;
    bool named = false;
    for (const auto& l : fw::LogCapture::Lines())
      if (l.text.find(line) != std::string::npos) named = l.text.find(c.fault) != std::string::npos;
    EXPECT_TRUE(named) << c.file << " should say: " << c.fault;
  }
  EXPECT_EQ(fw::LogCapture::Count("readme"), 0);

  // A data folder without a tracks folder, or none at all, has none of the player's.
  PlayerTracks::Scan((dir / "nowhere").string());
  EXPECT_TRUE(PlayerTracks::All().empty());
  PlayerTracks::Scan("");
  EXPECT_TRUE(PlayerTracks::All().empty());
}

// A file bigger than any track is refused however it was made, before it costs the memory.
TEST_F(PlayerTracksTest, AFileBeyondTheSizeLimitIsLeftOut) {
  {
    std::ofstream big(dir / "tracks" / "Big.json", std::ios::binary);
    big << example;
    big << std::string(TrackLoader::kMaxFileBytes, ' ');
  }
  fw::LogCapture::Clear();
  PlayerTracks::Scan(dir.string());
  EXPECT_TRUE(PlayerTracks::All().empty());
  EXPECT_TRUE(fw::LogCapture::Contains("Big.json: is larger than 16 MB"));
}

}  // namespace
}  // namespace frostwake
