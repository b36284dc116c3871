// Track files that break what the game relies on are refused with one line naming the file and the
// fault, and nothing of them is built.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>

#include "content/tracks/TrackJson.h"
#include "content/tracks/TrackLoader.h"
#include "content/tracks/TrackScenes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/track/Track.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

// A file that cannot be opened gives an empty string, which SetUp checks for.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Each test writes its track files to a temporary folder that the loader is pointed at. Most are
// the real Oval file with a single edit, so a refusal can be put down to that edit.
class TrackLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::World::SetCurrent(&world);
    // A static that is unset while no track exists. The refusal tests rely on this to show that
    // nothing was built.
    Track::sTracks.reset();
    // The process id keeps test programs running at the same time out of each other's folders.
    dir = std::filesystem::temp_directory_path() / ("frostwake_tracks_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    TrackLoader::SetDirectory(dir.string());
    oval = ReadText(std::string(FROSTWAKE_SOURCE_DIR) + "/data/tracks/Oval.json");
    // A fatal failure in SetUp skips the test body, which would otherwise search an empty text and
    // cut it at positions that were never found.
    ASSERT_FALSE(oval.empty());
  }
  void TearDown() override {
    world.DestroyAll();
    fw::World::SetCurrent(nullptr);
    // The loader lets go of the temporary folder before it is removed.
    TrackLoader::SetDirectory("");
    std::filesystem::remove_all(dir);
  }
  // The stream is a temporary, so the file is flushed and closed by the end of the statement and
  // is complete when the loader opens it. An earlier file of that name is overwritten.
  void Write(const std::string& scene, const std::string& text) { std::ofstream(dir / (scene + ".json")) << text; }
  // The Oval's text with one edit made to its first match.
  std::string Edited(const std::string& from, const std::string& to) {
    // A copy, so edits never add up from one case to the next.
    std::string s = oval;
    size_t at = s.find(from);
    // Without this check a pattern that is no longer in the Oval would pass the good file on
    // unedited, and the failure would seem to be the loader's.
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? s : s.replace(at, from.size(), to);
  }

  // The Oval's text with the value of the n-th `key` after `marker` replaced.
  std::string EditNth(const std::string& marker, const std::string& key, int n, const std::string& value) {
    std::string s = oval;
    size_t at = s.find(marker);
    // Each search begins one past the last match, so n = 1 is the first key after the marker and n
    // = 3 the third.
    for (int i = 0; i < n && at != std::string::npos; ++i) at = s.find(key, at + 1);
    EXPECT_NE(at, std::string::npos) << marker << " " << key;
    if (at == std::string::npos) return s;
    size_t begin = at + key.size();
    // The old value ends at the next comma or closing bracket, so this works for plain numbers but
    // not for lists.
    size_t end = s.find_first_of(",}]", begin);
    return s.replace(begin, end - begin, value);
  }

  fw::World world;
  fw::PhysicsWorld physics;
  std::filesystem::path dir;
  std::string oval;
};

// The counterpart to the broken files below: the same text unedited must load without a word in
// the log.
TEST_F(TrackLoaderTest, AGoodFileBuildsItsTrack) {
  Write("Test", oval);
  EXPECT_TRUE(TryBuildTrackScene("Test"));
  ASSERT_TRUE(Track::sTracks.has_value());
  EXPECT_EQ(Track::sTracks->size(), 1u);
  EXPECT_EQ(fw::LogCapture::Count("TrackLoader"), 0);
}

TEST_F(TrackLoaderTest, BrokenFilesAreRefusedWithOneLineNamingFileAndFault) {
  // The first control point of the outside rail, to drop it.
  const size_t rail = oval.find("\"outside\":[");
  const size_t first = oval.find("{", rail);
  // The search starts after the first point's brace and stops at the second's. Erasing up to there
  // takes the comma along, so the text is still valid JSON and only the rail lengths differ.
  const size_t second = oval.find("{\"p\"", first + 1);
  std::string oneShort = oval;
  oneShort.erase(first, second - first);

  // The grid with its last slot dropped.
  const size_t grid = oval.find("\"grid\":[");
  const size_t gridEnd = oval.find("]", grid);
  // Searching backwards from the end of the list finds the last slot together with the comma
  // before it, leaving nine. This relies on slots holding no lists, as the first closing bracket
  // is taken for the grid's own.
  const size_t lastSlot = oval.rfind(",{", gridEnd);
  std::string nineSlots = oval.substr(0, lastSlot) + oval.substr(gridEnd);

  // A grid of 10,000 slots: the race places ten racers.
  const size_t gridOpen = oval.find("[", grid) + 1;
  const std::string firstSlot = oval.substr(gridOpen, oval.find("}", gridOpen) + 1 - gridOpen);
  std::string hugeGrid = oval.substr(0, gridOpen);
  // The copies go in front of the ten slots already there, each with its comma, which makes
  // 10,010.
  for (int i = 0; i < 10000; ++i) hugeGrid += firstSlot + ",";
  hugeGrid += oval.substr(gridOpen);

  // Inside and outside rails exchanged: the inside one runs on the left.
  std::string swapped = oval;
  // The exchange goes through a third name. Renaming one rail straight to the other would give
  // both the same key, and the next step could no longer tell them apart.
  for (auto [from, to] :
       {std::pair{"\"outside\":", "\"swap\":"}, {"\"inside\":", "\"outside\":"}, {"\"swap\":", "\"inside\":"}}) {
    for (size_t at = swapped.find(from); at != std::string::npos; at = swapped.find(from, at + 1))
      swapped.replace(at, std::string(from).size(), to);
  }

  // The name serves as both file and scene name, so it must be a plain one that FindFile accepts.
  // The fault is a part of the expected message. Values of 1e39 are valid JSON and fit a double,
  // but lie beyond a float's limit of about 3.4e38.
  struct Case {
    const char* name;
    std::string text;
    const char* fault;
  } cases[] = {
      {"NotJson", oval.substr(0, oval.size() / 2), "does not parse"},
      {"Empty", "", "does not parse"},
      {"NotATrack", "[1, 2, 3]", "is not a track"},
      {"RailsDiffer", oneShort, "rails of different lengths"},
      {"TooFewPoints",
       std::string("{\"water_height\":0,\"pieces\":[{\"index\":0,\"rows\":5,\"columns\":5,"
                   "\"outside\":[{\"p\":[0,0,0],\"h0\":[0,0,0],\"h1\":[0,0,1]}]}]}"),
       "fewer than two control points"},
      {"LineOutOfOrder", EditNth("\"points\":[", "\"v\":", 3, "0.001"), "out of V order"},
      {"ShortGrid", nineSlots, "grid has 9 slots; the race uses ten"},
      {"GapInIndices", Edited("\"index\":0", "\"index\":1"), "indices must run"},
      {"BadNumber", Edited("\"water_height\":0.0", "\"water_height\":\"deep\""), "water height is not a number"},
      {"HugeWater", Edited("\"water_height\":0.0", "\"water_height\":1e39"), "water height is out of range"},
      {"InfiniteBox", Edited("\"size\":[40.0,22.0,118.8]", "\"size\":[40.0,1e39,118.8]"),
       "death zone size is out of range"},
      {"HugeGrid", hugeGrid, "grid has 10010 slots; the race uses ten"},
      {"ZeroFinish", Edited("\"size\":[120.0,24.0,24.0]", "\"size\":[0.0,0.0,0.0]"), "finish size is zero"},
      {"RailsSwapped", swapped, "piece 0 has its rails swapped"},
      {"LookNotObject", Edited("\"look\":{", "\"look\":7,\"x\":{"), "look is not an object"},
      {"LookColourTooBright", Edited("\"sky_zenith\":[0.16,", "\"sky_zenith\":[1.6,"),
       "look sky_zenith is not a colour"},
      {"LookColourShort", Edited("\"sea_color\":[0.03,0.22,0.36]", "\"sea_color\":[0.03,0.22]"),
       "look sea_color is not three numbers"},
      {"LookFogBackwards", Edited("\"fog_end\":1100.0", "\"fog_end\":100.0"), "fog_end is not beyond fog_start"},
      {"LookCloudsOver", Edited("\"cloud_cover\":0.3", "\"cloud_cover\":3"), "look cloud_cover is out of range"},
  };
  for (const Case& c : cases) {
    // Objects and log lines of the previous case go first, so the counts below belong to this case
    // alone.
    world.DestroyAll();
    fw::LogCapture::Clear();
    Write(c.name, c.text);
    EXPECT_FALSE(TryBuildTrackScene(c.name)) << c.name;
    EXPECT_EQ(fw::LogCapture::Count("TrackLoader: "), 1) << c.name;
    const std::string file = (dir / (std::string(c.name) + ".json")).string();
    EXPECT_TRUE(fw::LogCapture::Contains(file + ": ")) << c.name;
    EXPECT_TRUE(fw::LogCapture::Contains(c.fault)) << c.name << ": " << fw::LogCapture::Lines().back().text;
    // A fault may sit late in the file, so these two checks also show that no half-built track is
    // left behind.
    EXPECT_FALSE(Track::sTracks.has_value()) << c.name;
    EXPECT_EQ(fw::GameObject::Find("/Spawner"), nullptr) << c.name;
  }
}

// A folder or FIFO at a track's name is refused with a line, and the loader never waits on the FIFO.
TEST_F(TrackLoaderTest, OnlyRegularFilesAreRead) {
  std::filesystem::create_directory(dir / "Folder.json");
  // Opening a FIFO for reading normally blocks until something opens it for writing. Nothing here
  // does, so a loader that simply opened the path would hang the test.
  ASSERT_EQ(::mkfifo((dir / "Fifo.json").c_str(), 0600), 0);
  for (const char* scene : {"Folder", "Fifo"}) {
    world.DestroyAll();
    fw::LogCapture::Clear();
    EXPECT_FALSE(TryBuildTrackScene(scene)) << scene;
    EXPECT_EQ(fw::LogCapture::Count("TrackLoader: "), 1) << scene;
    EXPECT_TRUE(fw::LogCapture::Contains((dir / (std::string(scene) + ".json")).string() + ": is not a regular file"))
        << scene;
  }
}

TEST_F(TrackLoaderTest, OnlyPlainSceneNamesFindAFile) {
  Write("Test", oval);
  // Shows that the folder is searched, so the empty results below are not what every name gets.
  EXPECT_FALSE(TrackLoader::FindFile("Test").empty());
  for (const char* bad : {"", "../Test", "Te/st", "Test.json", "/etc/passwd", "Te st"}) {
    EXPECT_TRUE(TrackLoader::FindFile(bad).empty()) << bad;
  }
  // Drops whatever the lookups above may have logged before the message for the missing scene is
  // looked for.
  fw::LogCapture::Clear();
  BuildTrackScene("Missing");
  EXPECT_TRUE(fw::LogCapture::Contains("TrackLoader: no track file for scene \"Missing\""));
  // A missing file leaves the world empty, without even the objects that do not depend on the
  // track's data.
  EXPECT_EQ(fw::World::Current()->roots().size(), 0u);
}

TEST(TrackJsonTest, ReadsTheValuesATrackFileUses) {
  trackjson::Value v;
  std::string error;
  ASSERT_TRUE(
      trackjson::Parse(R"( {"a": [1, -2.5e1, 0.125], "b": {"c": "x\"y\u0041"}, "t": true, "n": null} )", v, error))
      << error;
  ASSERT_TRUE(v.Find("a")->isArray());
  EXPECT_EQ(v.Find("a")->array()[1].number(), -25.0);
  EXPECT_EQ(v.Find("b")->Find("c")->string(), "x\"yA");
  EXPECT_TRUE(v.Find("t")->boolean());
  // A key set to null is found and has the kind kNull, while a key that is absent gives a null
  // pointer. Callers can tell the two apart.
  EXPECT_EQ(v.Find("n")->kind(), trackjson::Value::Kind::kNull);
  EXPECT_EQ(v.Find("missing"), nullptr);
}

TEST(TrackJsonTest, RefusesWhatIsNotStrictJson) {
  // Most of these break the grammar. "{} {}" has text after a complete value, and 1e999 is well
  // formed but too large for a double.
  for (const char* bad :
       {"{\"a\":1,}", "{\"a\" 1}", "[1 2]", "{\"a\":01x}", "[1,", "\"open", "{} {}", "[-]", "{\"a\":tru}", "[1e999]"}) {
    trackjson::Value v;
    std::string error;
    EXPECT_FALSE(trackjson::Parse(bad, v, error)) << bad;
    // Each refusal has to say where in the text it happened.
    EXPECT_NE(error.find("offset"), std::string::npos) << bad;
  }
  // Nesting deeper than any track file is refused rather than exhausting the stack.
  trackjson::Value v;
  std::string error;
  // The brackets never close, so the text is invalid at any depth. What counts is that the call
  // returns: a recursive parser without a limit would go 100,000 calls deep.
  EXPECT_FALSE(trackjson::Parse(std::string(100000, '['), v, error));
}

}  // namespace
}  // namespace frostwake

namespace frostwake {
namespace {

// The way the scene flow hooks a track in: a scene builder that calls BuildTrackScene. Loading another
// scene takes the pieces away and the next track registers its own.
TEST(TrackSceneHookTest, TrackScenesBuildThroughTheSceneManagerAndGoWithTheirScene) {
  // This test has no fixture, so it sets the current world and the loader's directory itself and
  // puts both back at the end.
  fw::World world;
  fw::World::SetCurrent(&world);
  fw::PhysicsWorld physics;
  TrackLoader::SetDirectory(std::string(FROSTWAKE_SOURCE_DIR) + "/data/tracks");
  // Registering only stores the builder. The track file is read when the scene is loaded.
  fw::SceneManager::Register("TestOval", [] { BuildTrackScene("Oval"); });
  fw::SceneManager::Register("TestCliff", [] { BuildTrackScene("Cliff"); });
  fw::SceneManager::Register("TestEmpty", [] {});

  ASSERT_TRUE(fw::SceneManager::LoadSceneNow(world, "TestOval"));
  ASSERT_TRUE(Track::sTracks.has_value());
  EXPECT_EQ(Track::sTracks->size(), 1u);
  EXPECT_NE(fw::GameObject::Find("/Ocean"), nullptr);

  ASSERT_TRUE(fw::SceneManager::LoadSceneNow(world, "TestEmpty"));
  // Leaving the scene unsets the list altogether and does not just empty it, so the next track
  // starts from the same state as the first.
  EXPECT_FALSE(Track::sTracks.has_value());
  EXPECT_EQ(fw::GameObject::Find("/Spawner"), nullptr);

  ASSERT_TRUE(fw::SceneManager::LoadSceneNow(world, "TestCliff"));
  ASSERT_TRUE(Track::sTracks.has_value());
  EXPECT_EQ(Track::sTracks->size(), 16u);
  // The right size alone could hide gaps, so every entry is checked to have been filled by its
  // piece.
  for (Track* t : *Track::sTracks) EXPECT_NE(t, nullptr);

  world.DestroyAll();
  TrackLoader::SetDirectory("");
  fw::World::SetCurrent(nullptr);
}

}  // namespace
}  // namespace frostwake
