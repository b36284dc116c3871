#pragma once
// The desktop's leaderboard: the player's best finished seasons, kept in the settings store under
// kKey, best first (most points, then the better place, then the earlier season). At most kMaxEntries.
#include <string>
#include <vector>

namespace frostwake {

class LocalLeaderboard {
 public:
  static constexpr const char* kKey = "LocalLeaderboard";
  static constexpr int kMaxEntries = 10;
  // The board's panel, opened by path: the panel itself belongs to the screens above.
  static constexpr const char* kPanelTemplate = "Services/LeaderboardPanel";
  static constexpr const char* kPanelObjectName = "LeaderboardPanel";

  struct Entry {
    int mSeason = 0;  // 1 for the first season finished
    int mPoints = 0;
    int mPlace = 0;
    bool operator==(const Entry&) const = default;
  };

  // A finished season joins the board when it ranks among the best; flushed with the season's other
  // records by the caller.
  static void Record(int inSeason, int inPoints, int inPlace);
  // The stored board; an entry that does not read (a hand-edited store) is left out.
  static std::vector<Entry> Entries();

  // "1.  Season 2  -  120 points  -  1st place"
  static std::string EntryLine(int inRank, const Entry& inEntry);
  // Opens the board's panel over the screen (template kPanelTemplate).
  static void Show();
};

}  // namespace frostwake
