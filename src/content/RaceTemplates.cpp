/*
 * Registers "Game/Fx" with a builder that adds nothing to its object.
 */
#include "content/RaceTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

namespace frostwake {
using namespace fw;

void RegisterRaceTemplates() {
  Resources::AddTemplate("Game/Fx", [](GameObject&) {});
}

}  // namespace frostwake
