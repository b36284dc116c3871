// The season's one list of tracks: every listed track has its data, every data file is listed, and the
// season table follows from the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "content/tracks/TrackData.h"
#include "content/tracks/TrackLoader.h"
#include "content/tracks/TrackScenes.h"
#include "engine/scene/Log.h"
#include "game/race/RaceSchedule.h"

namespace frostwake {
namespace {

namespace fs = std::filesystem;

// Built from the source directory given at compile time, so the real track files are read whatever
// the working directory is.
const std::string kTrackDir = std::string(FROSTWAKE_SOURCE_DIR) + "/data/tracks";

TEST(TrackListTest, ListAndTrackFilesAgree) {
  TrackLoader::SetDirectory(kTrackDir);
  std::set<std::string> listed;
  for (size_t i = 0; i < RaceSchedule::kTracks.size(); ++i) {
    const RaceSchedule::TrackEntry& track = RaceSchedule::kTracks[i];
    // The second part of insert's result is false when the scene was already in the set.
    EXPECT_TRUE(listed.insert(track.mScene).second) << track.mScene << " is listed twice";
    // These arrays run parallel to kTracks and share its index, so an entry added or moved in one
    // must be so in all.
    EXPECT_EQ(RaceSchedule::kTrackNames[i], track.mScene);
    EXPECT_EQ(RaceSchedule::kTrackPresentationName[i], track.mPresentationName);
    EXPECT_STREQ(kTrackScenes[i], track.mScene);
    TrackData data;
    fw::LogCapture::Clear();
    ASSERT_TRUE(TrackLoader::Read(track.mScene, data)) << track.mScene;
    EXPECT_EQ(data.title, track.mPresentationName) << track.mScene;
  }
  // The other direction: the stem of a .json file is its scene name, so Oval.json needs an entry
  // Oval.
  for (const fs::directory_entry& entry : fs::directory_iterator(kTrackDir)) {
    if (entry.path().extension() != ".json") continue;
    EXPECT_TRUE(listed.count(entry.path().stem().string())) << entry.path() << " is not in the season list";
  }
}

TEST(TrackListTest, SeasonTableFollowsTheList) {
  const int tracks = RaceSchedule::kTrackCount;
  ASSERT_EQ(RaceSchedule::raceCount(), 4 * tracks);
  // The season runs the list twice, with a gate race and then a lap race on each track. Races 0
  // and 1 are on track 0, races 2 and 3 on track 1; from race 2 * tracks the list starts again,
  // with length 3 instead of 5.
  for (int i = 0; i < RaceSchedule::raceCount(); ++i) {
    const RaceSchedule::Race& race = RaceSchedule::kRaces[static_cast<size_t>(i)];
    EXPECT_EQ(race.trackName(), RaceSchedule::kTrackNames[static_cast<size_t>((i % (2 * tracks)) / 2)]) << i;
    EXPECT_EQ(race.length(), i < 2 * tracks ? 5 : 3) << i;
    EXPECT_EQ(race.isGate(), i % 2 == 0) << i;
  }
}

}  // namespace
}  // namespace frostwake
