/*
 * Listens for scene loads and reports an achievement at full progress when the results or the hub
 * opens on a matching outcome.
 */
#include "game/race/RaceAchievements.h"

#include "engine/scene/SceneManager.h"
#include "game/persistence/VoStats.h"
#include "game/race/GameRace.h"
#include "game/race/RaceSchedule.h"
#include "game/services/VoGameCenterAchievement.h"

namespace frostwake {
using namespace fw;

void RaceAchievements::Awake() { SceneManager::sceneLoaded().Add(this, &RaceAchievements::OnSceneLoaded); }

void RaceAchievements::OnSceneLoaded(const std::string& inName) {
  if (inName == RaceSchedule::kResultsScene) {
    const GameRace::Result* result = GameRace::sRaceResult();
    if (!result) return;
    if (!result->mIsGate && !result->mRacerPlaces.empty() && result->mRacerPlaces[0] == 1)
      VoGameCenterAchievement::ReportProgress(kFirstWin, 100);
    // The maximum comes from the season's current race and is 0 when that is a lap race, so the
    // count must also be above 0: 0 >= 0 would pass otherwise.
    if (result->mIsGate && result->mGatesHitCount > 0 && result->mGatesHitCount >= RaceSchedule::currentTrackMaxGates())
      VoGameCenterAchievement::ReportProgress(kAllGates, 100);
  } else if (inName == RaceSchedule::kHubScene) {
    VoStatInt* seasons = VoStats::Instance()->GetIntStat("Season");
    if (seasons && seasons->value() > 0) VoGameCenterAchievement::ReportProgress(kSeasonFinished, 100);
  }
}

}  // namespace frostwake
