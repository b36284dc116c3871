#include "content/Scenes.h"

#include <string>

#include "content/Content.h"
#include "content/MenuCard.h"
#include "content/SplashLayout.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/fx/GameSounds.h"
#include "game/persistence/VoStats.h"
#include "game/player/VoInputKey.h"
#include "game/race/GameRace.h"
#include "game/race/Loader.h"
#include "game/race/PreRace.h"
#include "game/race/RaceSchedule.h"
#include "game/race/Splash.h"
#include "game/util/VoUtil.h"

namespace frostwake {
namespace {

// "Race 3 of 24: Sky Oval, 5 laps" for the race the season stands at.
std::string CurrentRaceLine() {
  // A first run plays the two tutorials on the first track before the season.
  if (!RaceSchedule::isTutorialGateShown())
    return "Tutorial: a Gate Chase on " + RaceSchedule::kTrackPresentationName[0];
  if (!RaceSchedule::isTutorialRaceShown()) return "Tutorial: a race on " + RaceSchedule::kTrackPresentationName[0];
  const RaceSchedule::Race& race = RaceSchedule::kRaces[static_cast<size_t>(RaceSchedule::currentRace())];
  std::string kind = race.isGate() ? "Gate Chase" : std::to_string(race.length()) + " laps";
  return "Race " + std::to_string(RaceSchedule::currentRace() + 1) + " of " +
         std::to_string(RaceSchedule::raceCount()) + ": " + race.trackPresentationName() + ", " + kind;
}

// Stand-ins for the menu screens until their layouts exist: Return does what the screen's Next button
// will do, Escape what its back key does. Each real screen replaces its stand-in.
class HubStandIn : public fw::Component {
 public:
  void Start() override {
    VoInputKey::Instance()->AddEvent(fw::kKeyReturn, VoInputKey::kUp, {this, &HubStandIn::OnNext});
    VoInputKey::Instance()->AddEvent(fw::kKeyEscape, VoInputKey::kUp, {this, &HubStandIn::OnQuit});
    BuildMenuCard("FROSTWAKE", {CurrentRaceLine(), "Return: to the start line", "Escape: quit",
                                "Steer with the arrow keys, A and D, or a gamepad"});
  }
  void OnNext() { fw::SceneManager::LoadScene(RaceSchedule::kPreRaceScene); }
  void OnQuit() { fw::Application::Quit(); }
};

class PreRaceStandIn : public fw::Component {
 public:
  void Awake() override {
    // A race loaded last time counts as run: the season moves on before the screen shows it.
    if (RaceSchedule::isTutorialGateShown() && RaceSchedule::isTutorialRaceShown() &&
        RaceSchedule::isCurrentRaceRaced())
      RaceSchedule::NextRace();
  }
  void Start() override {
    VoInputKey* keys = VoInputKey::Instance();
    keys->AddEvent(fw::kKeyReturn, VoInputKey::kUp, {this, &PreRaceStandIn::OnNext});
    keys->AddEvent(fw::kKeyEscape, VoInputKey::kUp, {this, &PreRaceStandIn::OnHub});
    BuildMenuCard("Next race", {CurrentRaceLine(), "Return: race", "Escape: back"});
  }
  void OnNext() { RaceSchedule::LoadRace(); }
  void OnHub() { fw::SceneManager::LoadScene(RaceSchedule::kHubScene); }
};

class ResultsStandIn : public fw::Component {
 public:
  void Start() override {
    VoInputKey::Instance()->AddEvent(fw::kKeyReturn, VoInputKey::kUp, {this, &ResultsStandIn::OnNext});
    std::string outcome = "Race over";
    if (const GameRace::Result* result = GameRace::sRaceResult()) {
      if (result->mIsGate)
        outcome = "Gates passed: " + std::to_string(result->mGatesHitCount) + " of 10";
      else if (!result->mRacerPlaces.empty())
        outcome = "You finished " + VoUtil::GetPlaceString(result->mRacerPlaces[0]);
    }
    BuildMenuCard("Results", {outcome, "Return: next"});
  }
  void OnNext() {
    VoInputKey::Instance()->RemoveAllEvents();
    if (!RaceSchedule::isTutorialGateShown()) {
      RaceSchedule::SetIsTutorialGateShown(true);
    } else if (!RaceSchedule::isTutorialRaceShown()) {
      RaceSchedule::SetIsTutorialRaceShown(true);
    } else {
      bool seasonEnd = RaceSchedule::isLastRace();
      RaceSchedule::NextRace();
      if (seasonEnd) {
        fw::SceneManager::LoadScene(RaceSchedule::kHubScene);
        return;
      }
    }
    fw::SceneManager::LoadScene(RaceSchedule::kPreRaceScene);
  }
};

// Every menu scene plays its button sounds through its own sound manager.
void AddSounds(const char* objectName) { fw::GameObject::Create(objectName)->AddComponent<GameSounds>(); }

}  // namespace

void RegisterScenes() {
  fw::SceneManager::Register(kFirstScene, [] {
    fw::GameObject::Create("Splash")->AddComponent<Splash>();
    BuildSplashLayout();
    // The registry outlives every scene; the first one brings it (and every stat) into being.
    VoStats::Instance();
  });

  fw::SceneManager::Register(RaceSchedule::kHubScene, [] {
    fw::GameObject::Create("Hub")->AddComponent<HubStandIn>();
    AddSounds("Sounds");
  });

  fw::SceneManager::Register(RaceSchedule::kPreRaceScene, [] {
    fw::GameObject* root = fw::GameObject::Create("PreRace");
    root->AddComponent<PreRace>();
    root->AddComponent<PreRaceStandIn>();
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

  fw::SceneManager::Register(RaceSchedule::kResultsScene, [] {
    fw::GameObject::Create("Results")->AddComponent<ResultsStandIn>();
    AddSounds("Sounds");
  });
}

}  // namespace frostwake
