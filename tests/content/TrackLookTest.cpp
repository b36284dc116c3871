// Each track has a look of its own, and building a track brings it into the renderer's settings.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "content/tracks/TrackAtmosphere.h"
#include "content/tracks/TrackData.h"
#include "content/tracks/TrackLoader.h"
#include "content/tracks/TrackLook.h"
#include "content/tracks/TrackMeshes.h"
#include "content/tracks/TrackScenes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ContactShadows.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/race/RaceSchedule.h"
#include "game/track/Track.h"
#include "support/EngineState.h"

namespace frostwake {
namespace {

bool Same(const fw::Color& a, const fw::Color& b) {
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}

TrackData ReadShipped(const std::string& scene) {
  TrackData data;
  std::string fault;
  std::ifstream in(std::string(FROSTWAKE_SOURCE_DIR) + "/data/tracks/" + scene + ".json");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_TRUE(ReadTrackData(text.str(), data, fault)) << scene << ": " << fault;
  return data;
}

TEST(TrackLook, EverySeasonTrackHasItsOwnSkyAndMarksFromItsFile) {
  std::set<std::string> skies, marks;
  for (const auto& track : RaceSchedule::kTracks) {
    const TrackLook look = ReadShipped(track.mScene).look;
    SCOPED_TRACE(track.mScene);
    EXPECT_LT(look.mFogStart, look.mFogEnd);
    EXPECT_GE(look.mCloudCover, 0.0f);
    EXPECT_LE(look.mCloudCover, 1.0f);
    EXPECT_GT(look.mSunPitch, 5.0f);  // the sun above the horizon, so lit faces are lit
    EXPECT_GT(look.mWaveHeight, 0.0f);
    // The zenith deeper than the horizon, as skies are.
    EXPECT_LT(look.mSkyZenith.r + look.mSkyZenith.g, look.mSkyHorizon.r + look.mSkyHorizon.g);
    auto key = [](const fw::Color& c) {
      return std::to_string(int(c.r * 100)) + "," + std::to_string(int(c.g * 100)) + "," +
             std::to_string(int(c.b * 100));
    };
    skies.insert(key(look.mSkyHorizon) + "/" + key(look.mSkyZenith));
    marks.insert(key(look.mEdgeColor));
  }
  EXPECT_EQ(skies.size(), RaceSchedule::kTracks.size());
  EXPECT_EQ(marks.size(), RaceSchedule::kTracks.size());
}

// A file without a look gets the plain daylight; one that gives some keys keeps the defaults of the rest.
TEST(TrackLook, KeysAFileLeavesOutTakeTheDaylightDefaults) {
  std::ifstream in(std::string(FROSTWAKE_SOURCE_DIR) + "/data/tracks/Oval.json");
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string oval = buffer.str();
  const size_t begin = oval.find("\"look\":{");
  const size_t end = oval.find('}', begin) + 2;  // the object and its comma
  ASSERT_NE(begin, std::string::npos);
  const TrackLook daylight;

  TrackData data;
  std::string fault;
  std::string none = oval;
  none.erase(begin, end - begin);
  ASSERT_TRUE(ReadTrackData(none, data, fault)) << fault;
  EXPECT_TRUE(Same(data.look.mSkyHorizon, daylight.mSkyHorizon));
  EXPECT_TRUE(Same(data.look.mEdgeColor, daylight.mEdgeColor));
  EXPECT_FLOAT_EQ(data.look.mFogEnd, daylight.mFogEnd);

  std::string some = oval;
  some.replace(begin, end - begin, "\"look\":{\"edge_color\":[0.1,0.9,0.2],\"fog_end\":2000},");
  ASSERT_TRUE(ReadTrackData(some, data, fault)) << fault;
  EXPECT_TRUE(Same(data.look.mEdgeColor, fw::Color(0.1f, 0.9f, 0.2f)));
  EXPECT_FLOAT_EQ(data.look.mFogEnd, 2000.0f);
  EXPECT_FLOAT_EQ(data.look.mFogStart, daylight.mFogStart);
  EXPECT_TRUE(Same(data.look.mSeaColor, daylight.mSeaColor));

  // The sea lies at zero when the file names no height.
  std::string dry = none;
  const size_t water = dry.find("\"water_height\":0.0,");
  ASSERT_NE(water, std::string::npos);
  dry.erase(water, std::string("\"water_height\":0.0,").size());
  ASSERT_TRUE(ReadTrackData(dry, data, fault)) << fault;
  EXPECT_FLOAT_EQ(data.waterHeight, 0.0f);
}

class TrackLookSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::RenderSettings::Reset();
    fw::World::SetCurrent(&world);
    Track::sTracks.reset();
    TrackLoader::SetDirectory(std::string(FROSTWAKE_SOURCE_DIR) + "/data/tracks");
  }
  void TearDown() override {
    world.DestroyAll();
    fw::World::SetCurrent(nullptr);
    TrackLoader::SetDirectory("");
    fw::RenderSettings::Reset();
  }
  fw::World world;
  fw::PhysicsWorld physics;
};

TEST_F(TrackLookSceneTest, BuildingATrackBringsInItsSkyAndLeavingPutsTheDefaultsBack) {
  ASSERT_TRUE(TryBuildTrackScene("Cliff"));
  const TrackLook look = ReadShipped("Cliff").look;
  EXPECT_TRUE(Same(fw::RenderSettings::skyHorizon, look.mSkyHorizon));
  EXPECT_TRUE(Same(fw::RenderSettings::skyZenith, look.mSkyZenith));
  // Distance fades into the horizon, so far track and sky meet without a seam.
  EXPECT_TRUE(Same(fw::RenderSettings::fogColor, look.mSkyHorizon));
  EXPECT_FLOAT_EQ(fw::RenderSettings::fogEndDistance, look.mFogEnd);
  EXPECT_FLOAT_EQ(fw::RenderSettings::cloudCover, look.mCloudCover);

  // The sea keeps its name and height and is drawn as water.
  fw::GameObject* ocean = fw::GameObject::Find("/Ocean");
  ASSERT_NE(ocean, nullptr);
  auto* sea = ocean->GetComponent<fw::MeshRenderer>()->sharedMaterial();
  EXPECT_EQ(sea->GetFloat("_Water"), 1.0f);

  world.DestroyAll();
  fw::RenderSettings::Reset();
  const fw::Color daylight = fw::RenderSettings::skyHorizon;
  ASSERT_TRUE(TryBuildTrackScene("Peak"));
  world.DestroyAll();
  EXPECT_TRUE(Same(fw::RenderSettings::skyHorizon, daylight));
  EXPECT_TRUE(fw::ContactShadows::casters().empty());
}

TEST(TrackMeshes, KerbsRunAlongBothEdgesOfASweptSurface) {
  // A flat surface 20 wide and 30 long: 4 rows along z, 3 columns across x.
  fw::Mesh surface;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) {
      surface.vertices.push_back({10.0f * c, 0.0f, 10.0f * r});
      surface.normals.push_back(fw::Vector3::up());
      surface.uv.push_back({c / 2.0f, r / 3.0f});
    }
  fw::MeshPtr kerbs = trackmeshes::EdgeBands(surface, 3.0f, 0.1f, 15.0f);
  ASSERT_EQ(kerbs->vertexCount(), 4 * 2 * 2);
  EXPECT_EQ(kerbs->triangles.size(), size_t{2 * 3 * 2 * 3});
  for (const fw::Vector3& p : kerbs->vertices) {
    EXPECT_TRUE(p.x <= 3.0f + 1e-4f || p.x >= 17.0f - 1e-4f) << p.x;  // within 3 of an edge
    EXPECT_FLOAT_EQ(p.y, 0.1f);                                       // just off the surface
  }
  // v counts blocks along the edge: 30 metres are two blocks of 15.
  EXPECT_FLOAT_EQ(kerbs->uv[2 * 3].y, 2.0f);
  // A mesh that is not a grid gets no kerbs rather than wrong ones.
  surface.uv.pop_back();
  EXPECT_EQ(trackmeshes::EdgeBands(surface, 3.0f, 0.1f, 15.0f)->vertexCount(), 0);
}

}  // namespace
}  // namespace frostwake
