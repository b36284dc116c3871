#include "game/frontend/VoPlatformExit.h"

#include "engine/input/KeyCode.h"
#include "engine/scene/Application.h"
#include "game/core/VoInputKey.h"

namespace frostwake {
using namespace fw;

void VoPlatformExit::Awake() {
  if (Application::platform() != RuntimePlatform::kAndroid) return;
  VoInputKey::Instance()->AddEvent(kKeyEscape, VoInputKey::kDown, {this, &VoPlatformExit::OnBack});
}

void VoPlatformExit::OnBack() { Application::Quit(); }

}  // namespace frostwake
