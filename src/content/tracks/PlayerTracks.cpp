/*
 * Finds the track files the player has added to the data folder and keeps them in one list for the
 * whole process. Scan rebuilds that list from nothing, putting each file through the count limit,
 * the name test and then a full read, so the cheap refusals come first. The lookups just walk the
 * list, so they find nothing until a scan has run. Find and All hand out pointers and references
 * into it, so a track pointer must not be kept across the next Scan or Clear.
 */
#include "content/tracks/PlayerTracks.h"

#include <algorithm>
#include <filesystem>

#include "content/Content.h"
#include "content/tracks/TrackLoader.h"
#include "engine/scene/Log.h"
#include "game/frontend/ReplayList.h"
#include "game/race/RaceSchedule.h"

namespace frostwake {

namespace fs = std::filesystem;

namespace {

// Kept for the run: the scan happens once, before the scenes are registered.
std::vector<PlayerTrack>& Tracks() {
  static std::vector<PlayerTrack> tracks;
  return tracks;
}

void LeaveOut(const std::string& inWhat) { fw::LogWarning("Tracks: left out " + inWhat); }

}  // namespace

std::string PlayerTracks::NameFault(std::string_view inScene) {
  if (!TrackLoader::IsPlainName(inScene)) return "its name is not 1 to 64 letters, digits or underscores";
  if (TrackLoader::IsShippedScene(inScene)) return "it has the name of one of the game's own tracks";
  for (const char* screen :
       {kFirstScene, RaceSchedule::kHubScene, RaceSchedule::kPreRaceScene, RaceSchedule::kLoaderScene,
        RaceSchedule::kResultsScene, RaceSchedule::kFreeRaceScene, ReplayList::kScene})
    if (inScene == screen) return "it has the name of one of the game's screens";
  return {};
}

void PlayerTracks::Clear() { Tracks().clear(); }

void PlayerTracks::Scan(const std::string& inDataFolder) {
  Clear();
  if (inDataFolder.empty()) return;
  const fs::path folder = fs::path(inDataFolder) / "tracks";
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  std::vector<fs::path> files;
  // Errors land in ec instead of being thrown, and a listing that breaks off midway still keeps
  // the files gathered before it.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  if (ec) fw::LogWarning("Tracks: cannot list " + folder.string() + ": " + ec.message());
  // Directory order is unspecified; sorting makes the tracks that fit under the limit the same
  // ones each run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    // Counts accepted tracks, so refused files use up none of the places.
    if (static_cast<int>(Tracks().size()) >= kMaxTracks) {
      LeaveOut(file.string() + ": more than " + std::to_string(kMaxTracks) + " tracks");
      continue;
    }
    const std::string scene = file.stem().string();
    if (std::string why = NameFault(scene); !why.empty()) {
      LeaveOut(file.string() + ": " + why);
      continue;
    }
    TrackData data;
    std::string fault;
    // The whole file is read to prove it loads, but only its title is kept from the data.
    if (!TrackLoader::ReadFile(file.string(), data, fault, true)) {
      LeaveOut(fault);
      continue;
    }
    Tracks().push_back({scene, data.title.empty() ? scene : data.title, file.string()});
  }
  if (!Tracks().empty())
    fw::Log("Tracks: " + std::to_string(Tracks().size()) + " of the player's own in " + folder.string());
}

const std::vector<PlayerTrack>& PlayerTracks::All() { return Tracks(); }

const PlayerTrack* PlayerTracks::Find(std::string_view inScene) {
  for (const PlayerTrack& track : Tracks())
    if (track.scene == inScene) return &track;
  return nullptr;
}

bool PlayerTracks::IsPlayerFile(std::string_view inPath) {
  return std::any_of(Tracks().begin(), Tracks().end(), [&](const PlayerTrack& t) { return t.path == inPath; });
}

}  // namespace frostwake
