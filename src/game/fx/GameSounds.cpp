/*
 * Loads the sound template and makes an instance of it; if it can't be loaded, Awake logs an error
 * and adds nothing.
 */
#include "game/fx/GameSounds.h"

#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"

namespace frostwake {
using namespace fw;

void GameSounds::Awake() {
  const Template* sounds = Resources::Load(kTemplatePath);
  if (!sounds) {
    LogError(std::string("GameSounds: ") + kTemplatePath + " Not Found");
    return;
  }
  Resources::Instantiate(sounds);
}

}  // namespace frostwake
