#include "game/race/Results.h"

#include "game/util/VoUtil.h"

namespace frostwake {

// The race's assets are no longer needed once its results show.
void Results::Awake() { VoUtil::Cleanup(); }

}  // namespace frostwake
