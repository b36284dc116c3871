#include "game/services/LoomDeckAdPanel.h"

#include "engine/input/KeyCode.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/frontend/VoButtonEvents.h"
#include "game/fx/VoSound.h"
#include "game/services/LoomDeck.h"

namespace frostwake {
using namespace fw;

namespace {
void PlayClick() {
  if (VoSound::sInstance) VoSound::sInstance->Play("Button");
}
}  // namespace

void LoomDeckAdPanel::Start() {
  if (GameObject* g = gameObject()->FindChild(kTextPath))
    if (Text* text = g->GetComponent<Text>()) text->text = LoomDeck::adTitle();
  GameObject* button = gameObject()->FindChild(kCloseButtonPath);
  if (VoButtonEvents* events = button ? button->GetComponent<VoButtonEvents>() : nullptr) {
    events->HandlePointerClick.Add(this, [](const PointerEventData&) { PlayClick(); });
    events->HandlePointerClickDelay.Add(this, [this](const PointerEventData&) { OnClose(); });
  }
  RegisterReturn();
}

void LoomDeckAdPanel::Update() {
  if (mKeys.get() != VoInputKey::sInstance || !mKeys) RegisterReturn();
}

void LoomDeckAdPanel::OnDestroy() {
  if (VoInputKey* keys = mKeys.get())
    keys->RemoveEvent(kKeyReturn, VoInputKey::kDown, VoInputKey::OnKey(this, &LoomDeckAdPanel::OnReturnKey));
}

void LoomDeckAdPanel::RegisterReturn() {
  VoInputKey* keys = VoInputKey::Instance();
  // On the press: the release that follows then finds the screen behind already moving on.
  keys->AddEvent(kKeyReturn, VoInputKey::kDown, VoInputKey::OnKey(this, &LoomDeckAdPanel::OnReturnKey));
  mKeys.Reset(keys);
}

void LoomDeckAdPanel::OnReturnKey() {
  PlayClick();
  OnClose();
}

void LoomDeckAdPanel::OnClose() { LoomDeck::DismissAd(); }

}  // namespace frostwake
