#include "game/core/Game.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

namespace frostwake {
using namespace fw;

Game* Game::sInstance = nullptr;

void Game::Awake() {
  sInstance = this;
  // The race's effect hub and its pool live beside the race object.
  if (Template* fx = Resources::Load("Game/Fx")) Resources::Instantiate(fx);
}

void Game::OnDestroy() {
  if (sInstance == this) sInstance = nullptr;
}

}  // namespace frostwake
