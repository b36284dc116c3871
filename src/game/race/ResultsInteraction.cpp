/*
 * Covers the results with one button and switches it off from either the release handler or the
 * timed routine, with mIsDown deciding which.
 */
#include "game/race/ResultsInteraction.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "game/core/VoButtonEvents.h"

namespace frostwake {
using namespace fw;

void ResultsInteraction::Awake() {
  mButton.Reset(gameObject()->FindChild(kButtonPath));
  mButtonEvents.Reset(mButton ? mButton->GetComponent<VoButtonEvents>() : nullptr);
  VoButtonEvents* events = mButtonEvents.get();
  if (!events) {
    LogError(std::string("ResultsInteraction: no button at ") + kButtonPath);
    return;
  }
  events->HandlePointerDown.Add(this, [this](const PointerEventData&) { mIsDown = true; });
  events->HandlePointerUp.Add(this, [this](const PointerEventData&) {
    mIsDown = false;
    if (GameObject* button = mButton.get()) button->SetActive(false);
  });
}

void ResultsInteraction::Start() { StartRoutine(HideUnlessHeld()); }

Routine ResultsInteraction::HideUnlessHeld() {
  co_await Wait(kGrace);
  // A touch held past the grace keeps the button in place, and its release then hides it. Hiding
  // it here would uncover the buttons beneath while the touch is down.
  if (mIsDown) co_return;
  if (GameObject* button = mButton.get()) button->SetActive(false);
}

}  // namespace frostwake
