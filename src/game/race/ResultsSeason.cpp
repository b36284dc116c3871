/*
 * Fills and shows the season's closing panel. Awake wires the buttons, hides the panel and
 * subscribes to HandleShowSeason of the Results component on the same object. When that event
 * fires, OnShowSeason reveals the panel, reads the season's result, moves the schedule on and
 * writes the texts. Next, Hub and Escape all end in OnNextButton, which loads the hub scene once.
 */
#include "game/race/ResultsSeason.h"

#include "engine/input/KeyCode.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/ScreenButton.h"
#include "game/core/VoInputKey.h"
#include "game/core/VoSound.h"
#include "game/persistence/VoStats.h"
#include "game/race/RaceSchedule.h"
#include "game/race/Results.h"
#include "game/util/VoUtil.h"

namespace frostwake {
using namespace fw;

namespace {
int IntStat(const char* inKey) {
  VoStatInt* stat = VoStats::Instance()->GetIntStat(inKey);
  return stat ? stat->value() : 0;
}
}  // namespace

void ResultsSeason::Awake() {
  WireScreenButton(*this, "ResultsSeason", kNextButtonPath, [this] { OnNextButton(); });
  WireScreenButton(*this, "ResultsSeason", kHubButtonPath, [this] { OnHubButton(); });
  SetChildActive(*gameObject(), kPanelPath, false);
  if (Results* results = GetComponent<Results>()) results->HandleShowSeason.Add(this, &ResultsSeason::OnShowSeason);
}

// A path without a Text is logged and skipped, so one missing label does not keep the others from
// being filled.
void ResultsSeason::SetText(const char* inPath, const std::string& inText) {
  GameObject* g = gameObject()->FindChild(inPath);
  if (Text* t = g ? g->GetComponent<Text>() : nullptr)
    t->text = inText;
  else
    LogError(std::string("ResultsSeason: no text at ") + inPath);
}

void ResultsSeason::StartExplosion() {
  GameObject* explosion = GameObject::Find(kExplosionPath);
  if (ParticleSystem* particles = explosion ? explosion->GetComponent<ParticleSystem>() : nullptr) particles->Play();
}

void ResultsSeason::OnShowSeason() {
  // Registered on showing rather than in Awake, so this handler does not answer Escape while the
  // season panel is still hidden.
  VoInputKey::Instance()->AddEvent(kKeyEscape, VoInputKey::kUp, {this, &ResultsSeason::OnEscapeKey});
  if (VoSound::sInstance) VoSound::sInstance->Play("Explosion");
  StartExplosion();
  SetChildActive(*gameObject(), kPanelPath, true);

  // The season is counted and moved on to its first race here, records and all in one save, so the
  // panel shows what the store already holds; the buttons only go to the hub.
  const int seasonPoints = IntStat("Racer0Points");
  VoStatInt* place = VoStats::Instance()->GetIntStat("Racer0Place");
  const int seasonPlace = place ? place->value() : RaceSchedule::kRacerCount;
  // Points and place must be read before this call, because ending the season resets both through
  // SeasonEnd::Record. HighPlace and HighScore are read after it, so the best line already takes
  // this season into account.
  RaceSchedule::NextRace();
  SetText("Canvas/Safe area/Season/Info/Place", VoUtil::GetPlaceString(seasonPlace) + " Place");
  SetText("Canvas/Safe area/Season/Info/Points", std::to_string(seasonPoints) + " Points");
  SetText("Canvas/Safe area/Season/Info/Best",
          VoUtil::GetPlaceString(IntStat("HighPlace")) + " Place " + std::to_string(IntStat("HighScore")) + " Points");
}

void ResultsSeason::OnNextButton() {
  if (mIsLeaving) return;
  mIsLeaving = true;
  SceneManager::LoadScene(RaceSchedule::kHubScene);
}

void ResultsSeason::OnHubButton() { OnNextButton(); }

void ResultsSeason::OnEscapeKey() {
  VoInputKey::Instance()->RemoveAllEvents();
  OnNextButton();
}

}  // namespace frostwake
