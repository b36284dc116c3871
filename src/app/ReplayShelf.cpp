/*
 * Stores recorded races as files in one folder and thins them out after each new one. The folder
 * itself is the only record: Files lists it afresh on each call, and Read, Best and Prune parse
 * what it lists. Keep writes first and prunes afterwards, and the newest-first order of Files
 * decides both which files count as recent and which of two equal runs wins.
 */
#include "app/ReplayShelf.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "engine/platform/SafeFile.h"

namespace frostwake {
namespace fs = std::filesystem;

std::vector<std::string> ReplayShelf::Files() const {
  std::vector<std::string> files;
  std::error_code ec;
  // With the error code, a folder that does not exist yet gives an empty list instead of an
  // exception.
  for (const fs::directory_entry& e : fs::directory_iterator(mFolder, ec)) {
    const std::string name = e.path().filename().string();
    if (name.size() > std::string(kExtension).size() && name.ends_with(kExtension)) files.push_back(e.path().string());
  }
  // Names begin with the time they were recorded, so the newest sort last.
  std::sort(files.rbegin(), files.rend());
  return files;
}

std::vector<ReplayShelf::Shelved> ReplayShelf::Read(const std::string& inGame) const {
  std::vector<Shelved> shelf;
  for (std::string& file : Files()) {
    Shelved s;
    // Read before the path is moved out of file below. A failed read still gets its entry, with
    // isRead false.
    s.isRead = Replay::Read(file, inGame, s.replay, s.why);
    s.path = std::move(file);
    shelf.push_back(std::move(s));
  }
  return shelf;
}

// out doubles as the best run so far, so it is compared only once found is true and stays
// untouched when nothing fits. When neither of two runs is better, the newer one stays.
bool ReplayShelf::Best(const std::string& inRace, const std::string& inGame, Replay& out) const {
  bool found = false;
  for (Shelved& s : Read(inGame)) {
    if (!s.isRead || s.replay.RaceName() != inRace || !s.replay.finished || s.replay.poses.empty()) continue;
    if (!found || s.replay.IsBetterThan(out)) {
      out = std::move(s.replay);
      found = true;
    }
  }
  return found;
}

bool ReplayShelf::Keep(const Replay& inReplay, const std::string& inGame, std::string& outWhy) {
  std::error_code ec;
  fs::create_directories(mFolder, ec);
  if (ec) {
    outWhy = "cannot create " + mFolder + ": " + ec.message();
    return false;
  }
  // create_directories accepts a link to a folder as an existing folder, so links are turned away
  // separately.
  if (fw::IsLink(mFolder)) {
    outWhy = mFolder + " is a link";
    return false;
  }
  // "20270103-002933-Oval.replay"; a second race in the same second gets a number.
  std::string stamp = inReplay.recorded;
  // "2027-01-03T00:29:33Z" becomes "20270103T002933" here, and the T turns into the dash on the
  // next line.
  std::erase_if(stamp, [](char c) { return c == '-' || c == ':' || c == 'Z'; });
  std::replace(stamp.begin(), stamp.end(), 'T', '-');
  std::string path;
  for (int n = 0; n < 100; ++n) {
    path = mFolder + "/" + stamp + "-" + inReplay.track;
    if (n > 0) {
      path += '-';
      path += std::to_string(n);
    }
    path += kExtension;
    // symlink_status does not follow links, so even a link to nothing counts as a taken name.
    if (!fs::exists(fs::symlink_status(path, ec))) break;
  }
  // Pruning waits for a successful write, so a failed one costs no older replay.
  if (!inReplay.Write(path, outWhy)) return false;
  Prune(inGame);
  return true;
}

void ReplayShelf::Prune(const std::string& inGame) {
  const std::vector<std::string> files = Files();
  // These stay whether or not they can be read. With 25 files the newest 20 are in, and the other
  // 5 survive only as the best of their race.
  std::set<std::string> kept(files.begin(), files.begin() + std::min<size_t>(files.size(), kLastKept));
  std::map<std::string, std::pair<std::string, Replay>> best;  // by race
  for (const std::string& file : files) {
    Replay replay;
    std::string why;
    // Another build's replays cannot be played here; they go once they are not among the last.
    if (!Replay::Read(file, inGame, replay, why)) continue;
    // Named before the replay moves into the map.
    const std::string race = replay.RaceName();
    auto it = best.find(race);
    if (it == best.end() || replay.IsBetterThan(it->second.second)) best[race] = {file, std::move(replay)};
  }
  for (const auto& [race, entry] : best) kept.insert(entry.first);
  std::error_code ec;
  // A file that cannot be removed is passed over without an error; it is listed again at the next
  // Prune.
  for (const std::string& file : files)
    if (!kept.count(file)) fs::remove(file, ec);
}

}  // namespace frostwake
