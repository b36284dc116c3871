/*
 * Wires four of the hub's buttons: three load another scene, and Options opens the panel in place.
 * Opening tells the other hub components through the Hub event, shows the panel and hides the
 * buttons beneath it. Closing is done in HubOptions, which switches the hidden buttons on again
 * from its own lists.
 */
#include "game/frontend/HubButtons.h"

#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiFocus.h"
#include "game/frontend/Hub.h"
#include "game/frontend/ReplayList.h"
#include "game/race/RaceSchedule.h"

namespace frostwake {
using namespace fw;

namespace {
// The buttons the options panel covers up.
constexpr const char* kCoveredButtons[] = {"NextButton",    "OptionsButton",       "BodyButton",
                                           "ShareButton",   "LeaderboardButton",   "FreeRaceButton",
                                           "ReplaysButton", Hub::kMoreGamesButton, Hub::kQuitButton};
}  // namespace

void HubButtons::Awake() {
  mHub = GetComponent<Hub>();
  // The panel starts hidden whatever state the layout has it in.
  if (GameObject* options = Hub::FindWidget(*this, "Options")) options->SetActive(false);
  Hub::Wire(Hub::FindWidget(*this, "NextButton"), this, &HubButtons::OnNextButton);
  Hub::Wire(Hub::FindWidget(*this, "OptionsButton"), this, &HubButtons::OnOptionsButton);
  Hub::Wire(Hub::FindWidget(*this, "FreeRaceButton"), this, &HubButtons::OnFreeRaceButton);
  Hub::Wire(Hub::FindWidget(*this, "ReplaysButton"), this, &HubButtons::OnReplaysButton);
}

void HubButtons::OnFreeRaceButton() { SceneManager::LoadScene(RaceSchedule::kFreeRaceScene); }

void HubButtons::OnReplaysButton() { SceneManager::LoadScene(ReplayList::kScene); }

void HubButtons::OnNextButton() { SceneManager::LoadScene(RaceSchedule::kPreRaceScene); }

void HubButtons::OnOptionsButton() {
  // Listeners run while the panel is still off and the covered buttons still on; HubAnimate starts
  // its growth routine from here.
  if (mHub) mHub->FireOptions(true);
  if (GameObject* options = Hub::FindWidget(*this, "Options")) options->SetActive(true);
  // A desktop panel shows at once where the keys will land.
  if (!Application::isMobilePlatform()) UiFocus::ShowHighlight();
  for (const char* name : kCoveredButtons) {
    // Without this check the lookup would log an error for the side button this platform's layout
    // lacks.
    if (!Hub::IsOnThisPlatform(name)) continue;
    if (GameObject* button = Hub::FindWidget(*this, name)) button->SetActive(false);
  }
}

}  // namespace frostwake
