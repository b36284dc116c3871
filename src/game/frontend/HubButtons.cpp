#include "game/frontend/HubButtons.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/frontend/Hub.h"
#include "game/race/RaceSchedule.h"

namespace frostwake {
using namespace fw;

namespace {
// The buttons the options panel covers up.
constexpr const char* kCoveredButtons[] = {"NextButton",  "OptionsButton",     "BodyButton",    "MoreGamesButton",
                                           "ShareButton", "LeaderboardButton", "FreeRaceButton"};
}  // namespace

void HubButtons::Awake() {
  mHub = GetComponent<Hub>();
  if (GameObject* options = Hub::FindWidget(*this, "Options")) options->SetActive(false);
  Hub::Wire(Hub::FindWidget(*this, "NextButton"), this, &HubButtons::OnNextButton);
  Hub::Wire(Hub::FindWidget(*this, "OptionsButton"), this, &HubButtons::OnOptionsButton);
  Hub::Wire(Hub::FindWidget(*this, "FreeRaceButton"), this, &HubButtons::OnFreeRaceButton);
}

void HubButtons::OnFreeRaceButton() { SceneManager::LoadScene(RaceSchedule::kFreeRaceScene); }

void HubButtons::OnNextButton() { SceneManager::LoadScene(RaceSchedule::kPreRaceScene); }

void HubButtons::OnOptionsButton() {
  if (mHub) mHub->FireOptions(true);
  if (GameObject* options = Hub::FindWidget(*this, "Options")) options->SetActive(true);
  for (const char* name : kCoveredButtons)
    if (GameObject* button = Hub::FindWidget(*this, name)) button->SetActive(false);
}

}  // namespace frostwake
