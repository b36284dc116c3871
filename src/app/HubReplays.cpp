/*
 * Turns the shelf of kept replays into rows for the replay list and plays the row that is picked.
 * One callback reads the shelf afresh and hands it to ReplayEntries; the other reads the picked
 * file again and either passes it to the tape or reloads the list. Rows keep the shelf's order.
 */
#include "app/HubReplays.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

#include "app/RaceTape.h"
#include "content/Scenes.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/util/VoUtil.h"

namespace frostwake {

// Rounds to whole hundredths before splitting, so 59.999 carries over to 1:00.00 and cannot show
// 0:60.00. 77.13 gives 7713: 1 minute, 77 % 60 = 17 seconds, 13 hundredths. A negative time shows
// as 0:00.00.
std::string RaceTimeText(double inSeconds) {
  const long hundredths = std::lround(std::max(0.0, inSeconds) * 100.0);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld.%02ld", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
  return text;
}

std::vector<ReplayList::Entry> ReplayEntries(const std::vector<ReplayShelf::Shelved>& inShelf) {
  // The best finished run of each race, by its place on the shelf.
  std::map<std::string, size_t> best;
  for (size_t i = 0; i < inShelf.size(); ++i) {
    const ReplayShelf::Shelved& s = inShelf[i];
    // Unread and unfinished runs do not compete, so a race with no finished run has no best row.
    if (!s.isRead || !s.replay.finished) continue;
    auto it = best.find(s.replay.RaceName());
    if (it == best.end() || s.replay.IsBetterThan(inShelf[it->second].replay)) best[s.replay.RaceName()] = i;
  }
  std::vector<ReplayList::Entry> entries;
  for (size_t i = 0; i < inShelf.size(); ++i) {
    const ReplayShelf::Shelved& s = inShelf[i];
    ReplayList::Entry e;
    e.path = s.path;
    if (!s.isRead) {
      e.isRefused = true;
      e.race = std::filesystem::path(s.path).filename().string() + ": " + s.why;
      entries.push_back(std::move(e));
      continue;
    }
    const Replay& r = s.replay;
    e.race = r.RaceName();
    // "2027-01-03T00:29:33Z" to the minute.
    e.date = r.recorded.size() >= 16 ? r.recorded.substr(0, 10) + " " + r.recorded.substr(11, 5) : r.recorded;
    if (!r.finished)
      e.place = "Left";
    else
      e.place = r.place > 0 ? VoUtil::GetPlaceString(r.place) : "-";
    e.time = r.finished ? RaceTimeText(r.seconds) : "-";
    auto it = best.find(r.RaceName());
    // Compared by index, so at most one row of a race is marked, even when two runs are equal.
    e.isBest = it != best.end() && it->second == i;
    entries.push_back(std::move(e));
  }
  return entries;
}

void RegisterReplaysScreen(const std::string& inDataDir, const std::string& inGame, RaceTape& inTape) {
  // The callbacks hold their own copies of the strings, since they can run after this call has
  // returned; the tape is held by reference.
  RegisterReplaysScene([inDataDir, inGame] { return ReplayEntries(ReplayShelf(inDataDir).Read(inGame)); },
                       [inGame, &inTape](const std::string& inPath) {
                         Replay picked;
                         std::string why;
                         if (Replay::Read(inPath, inGame, picked, why)) {
                           inTape.PlayFromHub(std::move(picked));
                           return;
                         }
                         // Gone or spoilt since the list was made: the list again, as it now stands.
                         fw::LogWarning("Replay: cannot play '" + inPath + "': " + why);
                         fw::SceneManager::LoadScene(ReplayList::kScene);
                       });
}

}  // namespace frostwake
