/*
 * Steps the hub's paint choice by one swatch from the arrow keys and the two arrow buttons. Both
 * ways end in OnLeft and OnRight, which pass -1 or 1 to the HubSkiVis beside it; that class clamps
 * the index and applies the paint. Hub's HandleOptions event sets a flag here that mutes both
 * while the options are open.
 */
#include "game/frontend/HubPaintStep.h"

#include "engine/input/KeyCode.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "game/core/VoButtonEvents.h"
#include "game/core/VoInputKey.h"
#include "game/frontend/Hub.h"
#include "game/frontend/HubSkiVis.h"

namespace frostwake {
using namespace fw;

namespace {
constexpr const char* kArrowButtons[] = {"PaintLeftButton", "PaintRightButton"};
}  // namespace

void HubPaintStep::Awake() {
  // On a phone mSkiVis stays null and no key, button or options event is hooked up, so OnLeft and
  // OnRight do nothing there.
  if (Application::isMobilePlatform()) return;
  mSkiVis = GetComponent<HubSkiVis>();
  VoInputKey* keys = VoInputKey::Instance();
  keys->AddEvent(kKeyLeftArrow, VoInputKey::kDown, {this, &HubPaintStep::OnLeft});
  keys->AddEvent(kKeyRightArrow, VoInputKey::kDown, {this, &HubPaintStep::OnRight});
  // The paint sound is the click: the swatch changes at once.
  if (GameObject* left = Hub::FindWidget(*this, kArrowButtons[0]))
    if (auto* events = left->GetComponent<VoButtonEvents>())
      events->HandlePointerClick.Add(this, [this](const PointerEventData&) { OnLeft(); });
  if (GameObject* right = Hub::FindWidget(*this, kArrowButtons[1]))
    if (auto* events = right->GetComponent<VoButtonEvents>())
      events->HandlePointerClick.Add(this, [this](const PointerEventData&) { OnRight(); });
  if (Hub* hub = GetComponent<Hub>()) hub->HandleOptions.Add(this, &HubPaintStep::OnOptions);
}

// Left brings the swatch on the left under the ski.
void HubPaintStep::OnLeft() {
  if (mSkiVis && !mIsOptionsOpen) mSkiVis->StepPaint(-1);
}

void HubPaintStep::OnRight() {
  if (mSkiVis && !mIsOptionsOpen) mSkiVis->StepPaint(1);
}

// Hiding the buttons stops only clicks; the flag is what stops the arrow keys, which stay
// registered.
void HubPaintStep::OnOptions(bool inIsOn) {
  mIsOptionsOpen = inIsOn;
  for (const char* name : kArrowButtons)
    if (GameObject* button = Hub::FindWidget(*this, name)) button->SetActive(!inIsOn);
}

}  // namespace frostwake
