#pragma once
// The replays kept in the data folder's replays/: every race the player finishes or leaves goes in,
// and only the last kLastKept races and the best run of each race (track, laps, kind) stay.
#include <string>
#include <vector>

#include "app/Replay.h"

namespace frostwake {

class ReplayShelf {
 public:
  static constexpr int kLastKept = 20;
  static constexpr const char* kFolder = "replays";
  static constexpr const char* kExtension = ".replay";

  explicit ReplayShelf(std::string inDataDir) : mFolder(std::move(inDataDir) + "/" + kFolder) {}
  // Writes the replay under a new name and lets go of those no longer kept. False, with why, when it
  // could not be written.
  bool Keep(const Replay& inReplay, const std::string& inGame, std::string& outWhy);
  // The best finished run kept of the race (as Replay::RaceName names it) that has a path to ride;
  // false when there is none.
  bool Best(const std::string& inRace, const std::string& inGame, Replay& out) const;
  // The kept files' paths, newest first.
  std::vector<std::string> Files() const;
  // Every kept file, newest first, read: one that is damaged or from another build, with why.
  struct Shelved {
    std::string path;
    bool isRead = false;
    std::string why;
    Replay replay;
  };
  std::vector<Shelved> Read(const std::string& inGame) const;

 private:
  void Prune(const std::string& inGame);
  std::string mFolder;
};

}  // namespace frostwake
