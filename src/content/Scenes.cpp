#include "content/Scenes.h"

#include <string>

#include "content/Content.h"
#include "content/SceneMusic.h"
#include "content/SoundTemplates.h"
#include "content/SplashLayout.h"
#include "content/hub/HubScene.h"
#include "content/screens/FreeRaceScreen.h"
#include "content/screens/PreRaceScreen.h"
#include "content/screens/ReplaysScreen.h"
#include "content/screens/ResultsScreen.h"
#include "content/services/ServiceObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/fx/GameSounds.h"
#include "game/persistence/VoStats.h"
#include "game/race/Loader.h"
#include "game/race/RaceSchedule.h"
#include "game/race/Splash.h"

namespace frostwake {
namespace {

// Every menu scene plays its button sounds through its own sound manager, over the menus' music.
void AddSounds(const char* objectName) {
  fw::GameObject::Create(objectName)->AddComponent<GameSounds>();
  SceneMusic::Add(kMenuMusicPath);
}

}  // namespace

void RegisterScenes() {
  fw::SceneManager::Register(kFirstScene, [] {
    fw::GameObject::Create("Splash")->AddComponent<Splash>();
    BuildSplashLayout();
    // The registry outlives every scene; the first one brings it (and every stat) into being.
    VoStats::Instance();
    BuildServiceObjects();
  });

  fw::SceneManager::Register(RaceSchedule::kHubScene, [] {
    // Back from a free race run at a level of its own: the player's level holds again.
    RaceSchedule::RestoreLevelAfterOneOffRace();
    BuildHubScene();
    AddSounds("Sounds");
  });

  fw::SceneManager::Register(RaceSchedule::kPreRaceScene, [] {
    screens::BuildPreRaceScene();
    AddSounds("Sounds");
  });

  fw::SceneManager::Register(RaceSchedule::kLoaderScene,
                             [] { fw::GameObject::Create("Loader")->AddComponent<Loader>(); });

  for (const std::string& track : RaceSchedule::kTrackNames) {
    // Keeps an already registered track scene: the track loading registers the real ones.
    if (fw::SceneManager::IsRegistered(track)) continue;
    fw::SceneManager::Register(track, [track] {
      fw::LogError("Scenes: the track scene \"" + track + "\" has no track yet");
      fw::GameObject::Create("Game")->AddComponent<GameSounds>();
    });
  }

  fw::SceneManager::Register(RaceSchedule::kFreeRaceScene, [] {
    screens::BuildFreeRaceScene();
    AddSounds("Sounds");
  });

  fw::SceneManager::Register(RaceSchedule::kResultsScene, [] {
    screens::BuildResultsScene();
    AddSounds("Sounds");
  });
}

void RegisterReplaysScene(std::function<std::vector<ReplayList::Entry>()> inList,
                          std::function<void(const std::string&)> inPlay) {
  fw::SceneManager::Register(ReplayList::kScene, [inList, inPlay] {
    screens::BuildReplaysScene(inList ? inList() : std::vector<ReplayList::Entry>{}, inPlay);
    AddSounds("Sounds");
  });
}

}  // namespace frostwake
