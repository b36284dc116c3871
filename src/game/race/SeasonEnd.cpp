/*
 * Closes the season from the stored stats. It copies points, place and season number into locals,
 * raises the bests, hands the result to the local leaderboard and analytics, and then resets the
 * stats for the next season.
 */
#include "game/race/SeasonEnd.h"

#include "game/persistence/VoStats.h"
#include "game/race/RaceSchedule.h"
#include "game/services/AnalyticsEvent.h"
#include "game/services/LocalLeaderboard.h"

namespace frostwake {

void SeasonEnd::Record() {
  VoStats* stats = VoStats::Instance();
  VoStatInt* points = stats->GetIntStat("Racer0Points");
  VoStatInt* place = stats->GetIntStat("Racer0Place");
  VoStatInt* highScore = stats->GetIntStat("HighScore");
  VoStatInt* highPlace = stats->GetIntStat("HighPlace");
  VoStatInt* season = stats->GetIntStat("Season");
  VoStatInt* reRaceCount = stats->GetIntStat("ReRaceCount");
  const int seasonPoints = points ? points->value() : 0;
  const int seasonPlace = place ? place->value() : RaceSchedule::kRacerCount;
  // The stat holds the number of seasons ended so far: a stored 0 makes this one season 1, and 1
  // is stored back below.
  const int seasonNumber = (season ? season->value() : 0) + 1;

  if (highScore && seasonPoints > highScore->value()) highScore->SetStat(seasonPoints);
  // A lower place is better: 2 replaces a best of 3, while an equal place changes nothing.
  if (highPlace && seasonPlace < highPlace->value()) highPlace->SetStat(seasonPlace);
  LocalLeaderboard::Record(seasonNumber, seasonPoints, seasonPlace);
  SendAnalyticsEvent("SeasonEnded", {{"Place", seasonPlace},
                                     {"Points", seasonPoints},
                                     {"Season", seasonNumber},
                                     {"ReRaceCount", reRaceCount ? reRaceCount->value() : 0}});

  if (points) points->Reset();
  if (place) place->Reset();
  if (season) season->SetStat(seasonNumber);
  if (reRaceCount) reRaceCount->SetStat(0);
}

}  // namespace frostwake
