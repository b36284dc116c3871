/*
 * Keeps the registration call available while there is nothing to register.
 */
#include "content/RaceTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

namespace frostwake {
using namespace fw;

void RegisterRaceTemplates() {}

}  // namespace frostwake
