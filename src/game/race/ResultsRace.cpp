#include "game/race/ResultsRace.h"

#include <algorithm>

#include "engine/input/KeyCode.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "game/core/ScreenButton.h"
#include "game/core/VoInputKey.h"
#include "game/core/VoSound.h"
#include "game/persistence/VoStats.h"
#include "game/race/GameRace.h"
#include "game/race/RaceSchedule.h"
#include "game/race/Results.h"
#include "game/util/VoMathFx.h"
#include "game/util/VoUtil.h"

namespace frostwake {
using namespace fw;

std::string ResultsRace::GatePlaceText(int inGatesHit) {
  // The singular is for exactly one gate; none hit reads "0 Gates".
  return inGatesHit == 1 ? "1 Gate" : std::to_string(inGatesHit) + " Gates";
}

std::string ResultsRace::GatePointText(int inGatesHit) {
  return inGatesHit == 1 ? "+1 Point" : "+" + std::to_string(inGatesHit) + " Points";
}

std::string ResultsRace::LapPointText(int inPlace) {
  // Points fall by one per place: 1st gives 11 - 1 = 10, 3rd gives 8, and 10th gives 1, which is
  // why 10 is the place with the singular. The formula expects places from 1 to 10.
  return inPlace == 10 ? "+1 Point" : "+" + std::to_string(11 - inPlace) + " Points";
}

Text* ResultsRace::FindText(const char* inPath) const {
  GameObject* g = gameObject()->FindChild(inPath);
  Text* text = g ? g->GetComponent<Text>() : nullptr;
  // A missing object and a missing Text component end in the same log line, and the caller gets
  // null, so each text is tested before it is written.
  if (!text) LogError(std::string("ResultsRace: no text at ") + inPath);
  return text;
}

void ResultsRace::Awake() {
  mResults = GetComponent<Results>();
  mPlaceText.Reset(FindText("Canvas/Safe area/Race/Results/PlaceText"));
  mPointText.Reset(FindText("Canvas/Safe area/Race/Results/PointText"));
  mReRaceBarText.Reset(FindText("Canvas/Safe area/Race/ReRaceBar/Text"));
  mReRaceAllowedStat = VoStats::Instance()->GetBoolStat("IsReRaceAllowed");

  mNextButton.Reset(WireScreenButton(*this, "ResultsRace", kNextButtonPath, [this] { OnNextButton(); }));
  if (GameObject* next = mNextButton.get()) SetChildActive(*next, "SpriteReRace", false);
  mReRaceButton.Reset(WireScreenButton(*this, "ResultsRace", kReRaceButtonPath, [this] { OnReRaceButton(); }));

  SetChildActive(*gameObject(), kPanelPath, true);

  // Opened without a race (a scene started on its own), or a lap race nobody placed: the bare panel.
  const GameRace::Result* result = GameRace::sRaceResult();
  if (!result || (!result->mIsGate && result->mRacerPlaces.empty())) return;

  std::string place, points;
  if (result->mIsGate) {
    place = GatePlaceText(result->mGatesHitCount);
    points = GatePointText(result->mGatesHitCount);
  } else {
    int p = result->mRacerPlaces[0];
    place = VoUtil::GetPlaceString(p);
    points = LapPointText(p);
  }
  // A race outside the season counts no points and is not raced again from here.
  const bool oneOff = RaceSchedule::raceToRun().isOneOff();
  if (oneOff) points = "Free race";
  if (Text* t = mPlaceText.get()) t->text = place;
  if (Text* t = mPointText.get()) t->text = points;

  VoInputKey::Instance()->AddEvent(kKeyEscape, VoInputKey::kUp, {this, &ResultsRace::OnEscapeKey});

  if (oneOff || !mReRaceAllowedStat || !mReRaceAllowedStat->value()) {
    SetChildActive(*gameObject(), kReRaceButtonPath, false);
    SetChildActive(*gameObject(), kReRaceBarPath, false);
  }
  StartRoutine(GrowIn());
}

void ResultsRace::Start() {
  if (VoSound::sInstance) VoSound::sInstance->Play("Explosion");
}

// Scales the results node from zero to full size over kGrowTime, one step per frame, along the
// Berp curve. A missing node ends the routine at once.
Routine ResultsRace::GrowIn() {
  GameObject* node = gameObject()->FindChild(kResultsPath);
  if (!node) co_return;
  float t = 0.0f;
  node->transform().SetLocalScale(Vector3::zero());
  while (t < kGrowTime) {
    // The clamp keeps t / kGrowTime from passing 1 after a long frame: at 0.19 s plus a 0.05 s
    // frame, t becomes 0.2 and not 0.24.
    t = std::min(t + Time::deltaTime(), kGrowTime);
    float s = VoMathFx::Berp(0.0f, 1.0f, t / kGrowTime);
    node->transform().SetLocalScale({s, s, s});
    // Leaves without waiting another frame, so the exact final scale below is set in the same
    // frame as the last step.
    if (t >= kGrowTime) break;
    co_await NextFrame();
  }
  node->transform().SetLocalScale(Vector3::one());
}

void ResultsRace::OnNextButton() {
  if (mIsLeaving) return;
  mIsLeaving = true;
  // A free race leaves the season as it was: no standings, straight back to the hub.
  if (RaceSchedule::raceToRun().isOneOff()) {
    SceneManager::LoadScene(RaceSchedule::kHubScene);
    return;
  }
  if (!RaceSchedule::isTutorialGateShown() || !RaceSchedule::isTutorialRaceShown()) {
    // A tutorial counts no points: straight on to the next race, which may be repeated freely.
    if (mReRaceAllowedStat) mReRaceAllowedStat->SetStat(true, true);
    if (!RaceSchedule::isTutorialGateShown())
      RaceSchedule::SetIsTutorialGateShown(true);
    else
      RaceSchedule::SetIsTutorialRaceShown(true);
    SceneManager::LoadScene(RaceSchedule::kPreRaceScene);
    return;
  }
  SetChildActive(*gameObject(), kPanelPath, false);
  if (mResults) mResults->FireShowLeaderboard();
}

void ResultsRace::OnEscapeKey() {
  // On the desktop Escape is no answer to "race again?": while that choice is on offer, it waits
  // for the player's click or Return. With no choice to make, Escape moves on as Next does.
  if (!Application::isMobilePlatform() && isReRaceOffered()) return;
  VoInputKey::Instance()->RemoveAllEvents();
  OnNextButton();
}

bool ResultsRace::isReRaceOffered() const {
  const GameObject* reRace = mReRaceButton.get();
  return !mIsLeaving && reRace && reRace->activeInHierarchy();
}

void ResultsRace::OnReRaceButton() {
  if (mIsLeaving) return;
  mIsLeaving = true;
  // False is stored for the repeated race, so Awake hides the button after it and a race can't be
  // repeated twice in a row.
  ReRace(false);
}

void ResultsRace::ReRace(bool inIsReRaceAllowedAfterRace) {
  Log("rerace");
  VoStats* stats = VoStats::Instance();
  // The stats are written before LoadRace, so they are already set when the race is loaded.
  if (VoStatBool* reRace = stats->GetBoolStat("IsReRace")) reRace->SetStat(true);
  if (mReRaceAllowedStat) mReRaceAllowedStat->SetStat(inIsReRaceAllowedAfterRace, true);
  RaceSchedule::LoadRace();
}

}  // namespace frostwake
