#include "content/RaceObject.h"

#include "content/StandInRacer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/fx/GameSounds.h"
#include "game/player/Player.h"
#include "game/race/Game.h"
#include "game/race/GameCountdown.h"
#include "game/race/GamePlace.h"
#include "game/race/GameQuit.h"
#include "game/race/GameRace.h"
#include "game/race/GameReset.h"
#include "game/race/SpawnRacers.h"

namespace frostwake {
using namespace fw;

namespace {

// The HUD's tutorial starts the countdown. A scene whose player has no HUD canvas has nobody to
// do that, so the race starts itself once everything is in place.
class RaceStarter : public Component {
 public:
  void Start() override { StartRoutine(StartWhenNoHud()); }

 private:
  Routine StartWhenNoHud() {
    co_await NextFrame();
    Player* player = gameObject()->world() ? gameObject()->world()->FindObjectOfType<Player>() : nullptr;
    bool hasHud = player && player->hud() && player->hud()->FindChild("Canvas");
    if (!hasHud)
      if (Game* game = GetComponent<Game>()) game->FireStartCountdown();
  }
};

}  // namespace

GameObject* BuildRaceObject() {
  GameObject* race = GameObject::Create("Race");
  race->AddComponent<Game>();
  race->AddComponent<GameRace>();
  race->AddComponent<GameCountdown>();
  race->AddComponent<GamePlace>();
  race->AddComponent<GameSounds>();
  race->AddComponent<GameQuit>();
  race->AddComponent<GameReset>();
  race->AddComponent<RaceStarter>();
  return race;
}

void AttachSpawner(GameObject& inGrid, bool inIsTutorialCheck) {
  SpawnRacers* spawner = inGrid.AddComponent<SpawnRacers>();
  spawner->mIsTutorialCheck = inIsTutorialCheck;
  if (!SpawnRacers::sComputerBrain)
    SpawnRacers::sComputerBrain = [](GameObject& racer, int level) {
      StandInRacer* brain = racer.AddComponent<StandInRacer>();
      brain->mLevel = level;
    };
}

}  // namespace frostwake
