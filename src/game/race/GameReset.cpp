/*
 * Once the hub has announced the race start, Return reloads the active scene on phones and opens
 * GamePause's restart question on the desktop.
 */
#include "game/race/GameReset.h"

#include "engine/input/KeyCode.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Game.h"
#include "game/core/VoInputKey.h"
#include "game/race/GamePause.h"

namespace frostwake {
using namespace fw;

void GameReset::Awake() {
  VoInputKey::Instance()->AddEvent(kKeyReturn, VoInputKey::kDown, VoInputKey::OnKey(this, &GameReset::OnReset));
  Game* game = GetComponent<Game>();
  if (!game) game = Game::Instance();
  if (game) game->HandleRaceStart.Add(this, &GameReset::OnRaceStart);
}

void GameReset::OnReset() {
  if (!mIsRaceStarted) return;
  // With the panel up, Return is left to the focused button, which is how the second press
  // restarts.
  if (GamePause::IsPaused()) return;
  if (!Application::isMobilePlatform()) {
    if (GamePause* pause = GamePause::sInstance) pause->AskRestart();
    return;
  }
  SceneManager::LoadScene(SceneManager::activeSceneName());
}

}  // namespace frostwake
