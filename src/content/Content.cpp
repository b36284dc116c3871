#include "content/Content.h"

#include "content/RaceObject.h"
#include "content/RaceTemplates.h"
#include "content/StatTemplates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/persistence/VoStats.h"

namespace frostwake {

void RegisterContent() {
  RegisterStatTemplates();
  RegisterRaceTemplates();
  fw::SceneManager::Register(kFirstScene, [] {
    fw::GameObject::Create("Splash");
    // The registry outlives every scene; the first one brings it (and every stat) into being.
    VoStats::Instance();
  });
  RegisterRaceScenes();
}

}  // namespace frostwake
