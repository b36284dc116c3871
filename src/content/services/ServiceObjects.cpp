#include "content/services/ServiceObjects.h"

#include "engine/scene/GameObject.h"
#include "game/persistence/VoNetworkDataStat.h"
#include "game/persistence/VoNetworkLoadData.h"
#include "game/persistence/VoStats.h"
#include "game/race/RaceAchievements.h"
#include "game/race/RaceSchedule.h"
#include "game/services/LoomDeckIcon.h"
#include "game/services/VoGameCenter.h"
#include "game/services/VoGameCenterAchievement.h"
#include "game/services/VoNetwork.h"
#include "game/services/VoNetworkClient.h"
#include "game/services/VoNetworkServer.h"
#include "game/services/VoShare.h"

namespace frostwake {
using namespace fw;

namespace {

constexpr const char* kRemoteDataName = "Remote";

struct AchievementData {
  const char* mId;
  const char* mTitle;
};

// The platform's identifiers are the game's own names: one id serves both stores.
constexpr AchievementData kAchievements[] = {
    {RaceAchievements::kFirstWin, "First Win"},
    {RaceAchievements::kAllGates, "Every Gate"},
    {RaceAchievements::kSeasonFinished, "Season Finished"},
};

// Points the bindings beside it at their stats once the registry has made them (the registry's own
// creation call, earlier in the same scene build).
class RemoteStatTargets : public Component {
 public:
  void Awake() override {
    VoStats* stats = VoStats::Instance();
    for (VoNetworkDataStat* binding : gameObject()->GetComponents<VoNetworkDataStat>())
      binding->mBoolStat.Reset(stats->GetBoolStat(binding->mTag));
  }
};

// The remote data: one file, read only by the maker's chosen stats. Idle unless the settings store
// names a base URL ("RemoteDataBaseURL").
void BuildRemoteData(GameObject& inParent) {
  GameObject* object = GameObject::Create("RemoteData", &inParent);
  auto* loader = object->AddComponent<VoNetworkLoadData>();
  loader->mName = kRemoteDataName;
  loader->mXML = "frostwake.xml";
  // The re-race rule is the one value the maker tunes from afar.
  auto* binding = object->AddComponent<VoNetworkDataStat>();
  binding->mVoLoadDataName = kRemoteDataName;
  binding->mTag = "IsReRaceAllowed";
  object->AddComponent<RemoteStatTargets>();
}

}  // namespace

GameObject* BuildNetworkTestObject() {
  GameObject* network = GameObject::Create("VoNetwork");
  network->AddComponent<VoNetwork>();
  network->AddComponent<VoNetworkServer>();
  network->AddComponent<VoNetworkClient>();
  return network;
}

void BuildServiceObjects() {
  GameObject::Create("VoShare")->AddComponent<VoShare>();
  VoGameCenter* center = VoGameCenter::Instance();
  GameObject* object = center->gameObject();
  object->AddComponent<RaceAchievements>();
  for (const AchievementData& a : kAchievements) {
    GameObject* child = GameObject::Create(a.mId, object);
    auto* achievement = child->AddComponent<VoGameCenterAchievement>();
    achievement->mID = a.mId;
    achievement->mAndroidID = a.mId;
    achievement->mTitle = a.mTitle;
  }
  BuildRemoteData(*object);

  BuildNetworkTestObject();

  // The service's icon: large over the hub, small on the screens between races, none in a race.
  auto* icon = GameObject::Create("LoomDeckIcon")->AddComponent<LoomDeckIcon>();
  icon->largeIcon = {RaceSchedule::kHubScene};
  icon->smallIcon = {RaceSchedule::kPreRaceScene, RaceSchedule::kResultsScene};
}

}  // namespace frostwake
