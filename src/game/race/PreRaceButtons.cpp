/*
 * Connects the pre-race screen's two buttons and Escape to scene changes. Next is guarded so that
 * it asks for one load, while Hub and Escape meet in OnHubButton.
 */
#include "game/race/PreRaceButtons.h"

#include "engine/input/KeyCode.h"
#include "engine/scene/SceneManager.h"
#include "game/core/ScreenButton.h"
#include "game/core/VoInputKey.h"
#include "game/race/RaceSchedule.h"
#include "game/services/LoomDeck.h"

namespace frostwake {
using namespace fw;

GameObject* PreRaceButtons::SetupButton(const std::string& inName, std::function<void()> inCallback) {
  return WireScreenButton(*this, "PreRaceButtons", kButtonFolder + inName, std::move(inCallback));
}

void PreRaceButtons::Awake() {
  SetupButton("HubButton", [this] { OnHubButton(); });
  SetupButton("NextButton", [this] { OnNextButton(); });
  VoInputKey::Instance()->AddEvent(kKeyEscape, VoInputKey::kUp, {this, &PreRaceButtons::OnEscape});
}

void PreRaceButtons::OnNextButton() {
  // The flag is not cleared again, so Next works once in the life of this component.
  if (mIsNextPressed) return;
  mIsNextPressed = true;
  RaceSchedule::LoadRace();
}

void PreRaceButtons::OnHubButton() { SceneManager::LoadScene(RaceSchedule::kHubScene); }

// With no service, or no advert pending, Escape does the same as the Hub button.
void PreRaceButtons::OnEscape() {
  // The advert is in front of this screen until it closes: the key is not this screen's.
  if (LoomDeck::Platform* service = LoomDeck::current(); service && service->isAdPending()) return;
  OnHubButton();
}

}  // namespace frostwake
