#pragma once
// The free race screen ("FreeRace"): a list of every track, the game's own and the player's, with the
// chosen one's map; lap race or Gate Chase, the laps and the level; the Race! and Hub buttons.
#include <vector>

#include "game/frontend/FreeRace.h"

namespace fw {
class GameObject;
}

namespace frostwake::screens {

// The game's own tracks in season order, then the player's in name order.
std::vector<FreeRace::Track> FreeRaceTracks();

// Builds the scene into the running world; returns its root, "FreeRace".
fw::GameObject* BuildFreeRaceScene();

}  // namespace frostwake::screens
