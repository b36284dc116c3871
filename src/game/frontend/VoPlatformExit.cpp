/*
 * Ties the Android back key to quitting the game, unless the hub reports a panel in front. On
 * other platforms Awake registers nothing.
 */
#include "game/frontend/VoPlatformExit.h"

#include "engine/input/KeyCode.h"
#include "engine/scene/Application.h"
#include "game/core/VoInputKey.h"
#include "game/frontend/Hub.h"
#include "game/util/VoDebug.h"

namespace frostwake {
using namespace fw;

void VoPlatformExit::Awake() {
  if (Application::platform() != RuntimePlatform::kAndroid) return;
  VoInputKey::Instance()->AddEvent(kKeyEscape, VoInputKey::kDown, {this, &VoPlatformExit::OnBack});
}

void VoPlatformExit::OnBack() {
  bool isPanelUp = false;
  // The hub answers through the reference. With no Hub on this object the flag stays false and the
  // press quits at once.
  if (Hub* hub = GetComponent<Hub>()) hub->RequestBackPanel(isPanelUp);
  if (isPanelUp) return;
  VoDebug::Log("Quit");
  Application::Quit();
}

}  // namespace frostwake
