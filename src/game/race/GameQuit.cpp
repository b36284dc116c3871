/*
 * On mobile platforms, quits the application when Escape is released; elsewhere it registers no
 * key and leaves Escape to GamePause.
 */
#include "game/race/GameQuit.h"

#include "engine/input/KeyCode.h"
#include "engine/scene/Application.h"
#include "game/core/VoInputKey.h"

namespace frostwake {
using namespace fw;

void GameQuit::Awake() {
  if (!Application::isMobilePlatform()) return;
  VoInputKey::Instance()->AddEvent(kKeyEscape, VoInputKey::kUp, VoInputKey::OnKey(this, &GameQuit::OnQuit));
}

void GameQuit::OnQuit() { Application::Quit(); }

}  // namespace frostwake
