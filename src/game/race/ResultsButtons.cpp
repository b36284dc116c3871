/*
 * Finds one button below its object and follows two events of the Results hub to switch whether it
 * can be pressed.
 */
#include "game/race/ResultsButtons.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/race/Results.h"

namespace frostwake {
using namespace fw;

void ResultsButtons::Awake() {
  GameObject* button = gameObject()->FindChild(kMoreGamesPath);
  // The reference stays empty when the object is missing, and SetInteractable then does nothing.
  mMoreGamesButton.Reset(button ? button->GetComponent<Button>() : nullptr);
  if (Results* results = GetComponent<Results>()) {
    results->HandleButtonsOff.Add(this, [this] { SetInteractable(false); });
    results->HandleButtonsOn.Add(this, [this] { SetInteractable(true); });
  }
}

void ResultsButtons::SetInteractable(bool inIsOn) {
  if (Button* button = mMoreGamesButton.get()) button->SetInteractable(inIsOn);
}

}  // namespace frostwake
