#pragma once
// The season's records, kept as its last race is counted: the best points and place, the season
// counted, the local leaderboard's entry and the analytics event, then the points and place of the
// season back to their initial values. It writes nothing to disk itself: the season's move to race 0
// flushes the records together with it, so no kill can count a season twice or lose one.
namespace frostwake {

class SeasonEnd {
 public:
  // The season that stands now, ended (RaceSchedule::NextRace past the last race).
  static void Record();
};

}  // namespace frostwake
