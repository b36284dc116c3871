/*
 * Asks before quitting, using a confirm object that is shown and hidden. Whether the question is
 * up is read from that object's active state, not kept in a field, so Ask, the two answers and
 * OnEscape cannot disagree about it. Awake hides it and wires the Quit, Yes and No buttons.
 */
#include "game/frontend/HubQuit.h"

#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/ui/UiFocus.h"
#include "game/frontend/Hub.h"
#include "game/util/VoDebug.h"

namespace frostwake {
using namespace fw;

GameObject* HubQuit::Confirm() const {
  Transform* t = transform().Find(kConfirmName);
  return t ? t->gameObject() : nullptr;
}

void HubQuit::Awake() {
  if (GameObject* confirm = Confirm())
    confirm->SetActive(false);
  else
    LogError(std::string("HubQuit: no ") + kConfirmName);
  Hub::Wire(Hub::FindWidget(*this, Hub::kQuitButton), this, &HubQuit::Ask);
  // A missing button is logged and skipped, so the other one still gets wired.
  for (const auto& [path, action] : {std::pair{kYesPath, &HubQuit::OnYes}, std::pair{kNoPath, &HubQuit::OnNo}}) {
    Transform* t = transform().Find(path);
    if (!t) {
      LogError(std::string("HubQuit: no button ") + path);
      continue;
    }
    Hub::Wire(t->gameObject(), this, action);
  }
}

void HubQuit::Ask() {
  GameObject* confirm = Confirm();
  if (!confirm || confirm->activeSelf()) return;
  VoDebug::Log("Ask Quit");
  confirm->SetActive(true);
  // Opened by a key as often as by a click: show where Return will land.
  UiFocus::ShowHighlight();
}

// Quits only while the question is showing; a call with it hidden or absent does nothing.
void HubQuit::OnYes() {
  if (!isAsking()) return;
  VoDebug::Log("Quit");
  Application::Quit();
}

void HubQuit::OnNo() {
  if (GameObject* confirm = Confirm()) confirm->SetActive(false);
}

void HubQuit::OnEscape() {
  if (isAsking()) {
    Hub::PlayClick();
    OnNo();
    return;
  }
  Hub::PlayClick();
  Ask();
}

bool HubQuit::isAsking() const {
  GameObject* confirm = Confirm();
  return confirm && confirm->activeSelf();
}

}  // namespace frostwake
