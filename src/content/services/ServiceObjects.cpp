#include "content/services/ServiceObjects.h"

#include "engine/scene/GameObject.h"
#include "game/services/RaceAchievements.h"
#include "game/services/VoGameCenter.h"
#include "game/services/VoGameCenterAchievement.h"
#include "game/services/VoShare.h"

namespace frostwake {
using namespace fw;

namespace {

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

}  // namespace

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
}

}  // namespace frostwake
