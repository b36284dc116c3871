#include "game/race/GameReset.h"

#include "engine/input/KeyCode.h"
#include "engine/scene/SceneManager.h"
#include "game/player/VoInputKey.h"

namespace frostwake {
using namespace fw;

void GameReset::Awake() {
  VoInputKey::Instance()->AddEvent(kKeyReturn, VoInputKey::kDown, VoInputKey::OnKey(this, &GameReset::OnReset));
}

void GameReset::OnReset() { SceneManager::LoadScene(SceneManager::activeSceneName()); }

}  // namespace frostwake
