#include "game/race/PreRace.h"

#include "game/util/VoUtil.h"

namespace frostwake {

// Memory is handed back before a race is chosen and loaded.
void PreRace::Awake() { VoUtil::Cleanup(); }

}  // namespace frostwake
