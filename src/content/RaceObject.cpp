/*
 * Turns each track name into a registered scene builder that assembles the race when the scene is
 * made. The track is built first, because the grid and the tutorial marks are then looked up by
 * path among the objects it leaves behind. The race object, the music and the spawner follow. Once
 * the scene runs, a small starter component on the race object fires the countdown if no HUD is
 * there to do it.
 */
#include "content/RaceObject.h"

#include "content/SceneMusic.h"
#include "content/SoundTemplates.h"
#include "content/tracks/PlayerTracks.h"
#include "content/tracks/TrackScenes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/core/Game.h"
#include "game/fx/GameSounds.h"
#include "game/fx/SprayEffects.h"
#include "game/player/Player.h"
#include "game/race/ForceJoystick.h"
#include "game/race/GameAnalytics.h"
#include "game/race/GameCountdown.h"
#include "game/race/GameGates.h"
#include "game/race/GamePause.h"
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
  // The lookup waits one frame after Start, so a player created during the scene's first frame can
  // still be found. No player at all counts as no HUD, so such a race also starts itself.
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
  race->AddComponent<GameGates>();
  race->AddComponent<GameSounds>();
  race->AddComponent<GameQuit>();
  race->AddComponent<GameReset>();
  race->AddComponent<GamePause>();
  race->AddComponent<ForceJoystick>();
  // Has to sit on the same object as Game, which it finds through GetComponent; without Game it
  // does nothing.
  race->AddComponent<RaceStarter>();
  race->AddComponent<GameAnalytics>();
  race->AddComponent<SprayEffects>();
  return race;
}

void AttachSpawner(GameObject& inGrid, bool inIsTutorialCheck) {
  SpawnRacers* spawner = inGrid.AddComponent<SpawnRacers>();
  spawner->mIsTutorialCheck = inIsTutorialCheck;
}

bool BuildRaceScene(const std::string& inSceneName) {
  // On failure nothing further is added: no race object, music or spawner.
  if (!TryBuildTrackScene(inSceneName)) return false;
  BuildRaceObject();
  SceneMusic::Add(kRaceMusicPath);
  if (GameObject* grid = GameObject::Find("/Spawner")) {
    GameObject* mark0 = GameObject::Find("/TutorialMark0");
    GameObject* mark1 = GameObject::Find("/TutorialMark1");
    // Only a track with both marks runs the tutorial races.
    AttachSpawner(*grid, mark0 && mark1);
    SpawnRacers* spawner = grid->GetComponent<SpawnRacers>();
    // Each mark is copied on its own, so a track with only one still passes that position while
    // the tutorial flag stays false.
    if (mark0) spawner->mTutorialTrans0 = mark0->transform().position();
    if (mark1) spawner->mTutorialTrans1 = mark1->transform().position();
  } else {
    // A missing grid is logged but still returns true, since false is kept for a track that could
    // not be built.
    LogError("RaceObject: " + inSceneName + " has no grid");
  }
  return true;
}

void RegisterRaceScenes() {
  std::vector<std::string> scenes(kTrackScenes.begin(), kTrackScenes.end());
  // The player's own tracks race the same way, one-off.
  for (const PlayerTrack& track : PlayerTracks::All()) scenes.push_back(track.scene);
  // The name is captured by value because the list is gone by the time the builder runs. The check
  // also makes repeated calls and duplicate names harmless: the first registration stays.
  for (const std::string& scene : scenes)
    if (!SceneManager::IsRegistered(scene)) SceneManager::Register(scene, [scene] { BuildRaceScene(scene); });
}

}  // namespace frostwake
